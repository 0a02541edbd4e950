/*
 * Fires guns automatically from the fixed step. Level and battle events switch one flag and refill
 * one flat gun list, and FixedUpdate walks that list and shoots with the guns whose interval has
 * passed. The list holds raw pointers, so it has to be rebuilt when the squad or a monster's
 * evolution changes; the squad events are wired to do so. Each gun keeps its own last shot time,
 * while the direction is shared within a step.
 */
#include "game/run/shooting/MonsterShootingController.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/CharacterView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/shell/events/EventCatalogue.h"

namespace Game {

using namespace Events;

namespace {

// Room for the hero's gun and the guns of a large squad, so rebuilding the list does not grow it.
constexpr size_t ReservedGuns = 16;

} // namespace

// The hero is held twice: the reference for use, and the handle to tell whether he still exists. A
// reference cannot show that, so the handle is checked before the reference is used.
MonsterShootingController::MonsterShootingController(std::shared_ptr<GameModel> model, HeroView& heroView,
                                                     std::shared_ptr<ShootSettings> settings,
                                                     std::shared_ptr<RoadService> road)
    : _model(std::move(model)), _heroView(heroView), _heroLife(&heroView), _settings(std::move(settings)), _road(std::move(road)) {
    _gunsList.reserve(ReservedGuns);
    AddListener(LevelEvents::Loaded, this, &MonsterShootingController::OnLoaded);
    AddListener(LevelEvents::Started, this, &MonsterShootingController::OnStarted);
    AddListener(LevelEvents::Restart, this, &MonsterShootingController::ShootingOff);
    AddListener(GameEvents::ArenaReached, this, &MonsterShootingController::ShootingOff);
    AddListener(BattleEvents::Started, this, &MonsterShootingController::OnBattleStarted);
    AddListener(BattleEvents::RunBattleWin, this, &MonsterShootingController::StopShooting);
    AddListener(BattleEvents::Failed, this, &MonsterShootingController::StopShooting);
    AddListener(MonsterEvents::AddedToSquad, this, &MonsterShootingController::RebuildGunList);
    AddListener(MonsterEvents::RunningUpgradeCompleted, this, &MonsterShootingController::RebuildGunList);
    AddListener(MonsterEvents::RunningDowngradeCompleted, this, &MonsterShootingController::RebuildGunList);
}

void MonsterShootingController::OnDispose() { _gunsList.clear(); }

// The gun view is set up on first demand. The result can still be null, when the hero is gone or
// the setup gave no gun, so callers test it before adding it to the list.
GunView* MonsterShootingController::HeroGun() {
    if (!_heroLife.Get()) return nullptr;
    if (!_heroView.HeroGunView()) _heroView.InitGunView();
    return _heroView.HeroGunView();
}

// Squad guns join later, when OnStarted rebuilds the list. The shooting flag is not touched here.
void MonsterShootingController::OnLoaded() {
    _gunsList.clear();
    if (GunView* gun = HeroGun()) _gunsList.push_back(gun);
}

void MonsterShootingController::OnStarted() {
    RebuildGunList();
    _isShootingEnabled = true;
}

// With an empty squad the flag keeps its value, so once ArenaReached has cleared it the hero's gun
// stays silent in the battle.
void MonsterShootingController::OnBattleStarted() {
    if (_model->SquadMonsters.empty()) return;
    RebuildGunList();
    _isShootingEnabled = true;
}

void MonsterShootingController::RebuildGunList() {
    _gunsList.clear();
    if (GunView* gun = HeroGun()) _gunsList.push_back(gun);
    for (const MonsterDataPtr& monster : _model->SquadMonsters) {
        auto* view = dynamic_cast<MonsterView*>(monster->View());
        MonsterEvolutionView* evolution = view ? view->ActiveView() : nullptr;
        if (!evolution) continue;
        for (const auto& handle : evolution->_gunViewsList) {
            GunView* gun = handle.Get();
            if (!gun) continue;
            gun->InitGunParentTransform();
            gun->StartSnap();
            _gunsList.push_back(gun);
        }
    }
}

// Unlike ShootingOff, this also releases the aim snap that RebuildGunList started. The list itself
// is kept.
void MonsterShootingController::StopShooting() {
    _isShootingEnabled = false;
    if (_heroLife.Get()) {
        if (CharacterView* character = _heroView.CharacterView.Get()) character->UnSnapGun();
    }
    for (GunView* gun : _gunsList) gun->StopSnap();
}

bool MonsterShootingController::CanShoot(const GunView& gun, float now) {
    if (!gun.IsGunActive || !(gun.ShootRate > 0.0f)) return false;
    // The comparison is strict. At a rate of 4 the gap must exceed 0.25 s: a gun fired at 10.0
    // still waits at 10.25 and shoots on the first step after that.
    return now - gun.LastTimeShoot > 1.0f / gun.ShootRate;
}

Engine::Vector3 MonsterShootingController::ShotDirection() {
    const Engine::Vector3 hero = _heroView.GetTransform().Position();
    // At the very origin the road has not placed the hero yet: his own forward stands in.
    if (Engine::VectorMath::SqrMagnitude(hero) < 1e-10f) return _heroView.GetTransform().Forward();
    return _road->Direction(hero);
}

void MonsterShootingController::FixedUpdate() {
    if (!_isShootingEnabled || !_heroLife.Get()) return;
    const float now = Engine::Time::GameTime();
    // The direction is worked out for the first gun that is ready, so a step in which none is
    // ready does no road lookup.
    bool hasDirection = false;
    Engine::Vector3 direction{0.0f};
    for (GunView* gun : _gunsList) {
        if (!CanShoot(*gun, now)) continue;
        if (!hasDirection) {
            direction = ShotDirection();
            hasDirection = true;
        }
        Shoot(*gun, direction, now);
    }
}

void MonsterShootingController::Shoot(GunView& gun, const Engine::Vector3& direction, float now) {
    BulletPool* pool = BulletPool::Instance();
    if (!pool) return;
    gun.PlayRecallAnim();
    gun.PlayGunMuzzleFlashVFX();
    Bullet* bullet = pool->Pool().Get();
    if (!bullet) return;
    bullet->AllyBullet();
    const Engine::Transform* origin = gun.ProjectileOrigin();
    const Engine::Vector3 start = origin ? origin->Position() : gun.GetTransform().Position();
    bullet->Setup(gun.ShootDamage, _settings->range, start, direction, BulletSpeed);
    // Stamped after the bullet is set up, so without a pool or a bullet the gun is still due on
    // the next step.
    gun.LastTimeShoot = now;
}

} // namespace Game
