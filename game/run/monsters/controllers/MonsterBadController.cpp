/*
 * Runs an enemy through a battle on events and two timers. Reset puts it at rest, OnBattleStarted
 * sets the timings and raises _isRunning, and from then on FixedUpdate strafes and Update fires
 * until the monster dies or is reset. Both loops are gated by _isRunning and the model's state,
 * and each keeps its own deadline in game time. Bullet hits come in through the base class, which
 * calls HandleHealthDecrease and then checks for death.
 */
#include "game/run/monsters/controllers/MonsterBadController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/random/Random.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/controllers/SquadRules.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/shell/events/EventCatalogue.h"

namespace Game {

using namespace Events;

namespace {

const Engine::Vector3 Right{1.0f, 0.0f, 0.0f};
const Engine::Vector3 Left{-1.0f, 0.0f, 0.0f};

// The muzzle of the first gun, or null when the evolution carries none.
Engine::Transform* FirstMuzzle(MonsterEvolutionView& evolution) {
    if (evolution._gunViewsList.empty()) return nullptr;
    GunView* gun = evolution._gunViewsList.front().Get();
    return gun ? gun->ProjectileOrigin() : nullptr;
}

// Lifts a negative yaw by whole turns until it is at least 0, so -90 becomes 270. A yaw of 0 or
// more is returned as it is.
float PositiveYaw(const Engine::Quaternion& rotation) {
    float yaw = Engine::Rotation::ToEuler(rotation).y;
    while (yaw < 0.0f) yaw += 360.0f;
    return yaw;
}

} // namespace

MonsterBadController::MonsterBadController(MonsterDataPtr data, std::shared_ptr<GameModel> model,
                                           std::shared_ptr<MonstersSettings> settings)
    : MonsterControllerBase(std::move(data)), _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Restart, this, &MonsterBadController::Reset);
    AddListener(LevelEvents::Loaded, this, &MonsterBadController::Reset);
    AddListener(GameEvents::ArenaReached, this, &MonsterBadController::OnCheer);
    AddListener(BattleEvents::Failed, this, &MonsterBadController::OnCheer);
    AddListener(BattleEvents::Started, this, &MonsterBadController::OnBattleStarted);
}

void MonsterBadController::SetSize(MonsterSize size) { Data()->SetSize(size); }

void MonsterBadController::Reset() {
    MonsterView& view = View();
    // Without a battle arena there is no facing to copy, so the rotation is left alone. An arena
    // yaw of 90 gives 270, which looks back against the arena's direction.
    if (!_model->IsGymLevel() && !_model->ActiveArenasData.empty()) {
        view.SetRotation(PositiveYaw(_model->CurrentBattleArena().Rotation) + 180.0f);
    }
    view.ResetView();
    view.PlayAnimationImmediately(AnimationTrigger::Idle);
    // Health follows the size held at this moment, so the size has to be set before Reset.
    const float total = _settings->GetHealthPoints(Model().Size);
    Model().TotalHealth = total;
    Model().SetHealth(total);
    Model().State = MonsterState::Battle;
    _isRunning = false;
    // This ends the controller's own routines, such as the cheer. The hit animation runs on the
    // view and the volley on the evolution, so each needs its own stop below.
    StopAllCoroutines();
    StopHitAnimation();
    StopVolley();
    // Death lifts the body out of its group, and this puts it back. The handle is empty until a
    // battle has started, so an earlier reset moves nothing.
    if (Engine::Transform* parent = _parent.Get()) view.GetTransform().SetParent(parent, true);
    _parent = {};
}

void MonsterBadController::HandleHealthDecrease(Bullet& bullet) {
    Model().SetHealth(Model().Health() - bullet.Damage());
    PlayBlood(View());
}

void MonsterBadController::OnCheer() {
    if (!Data()->IsActive()) return;
    StartCoroutine(View().PlayAnimationSequence(AnimationTrigger::BattleCry, AnimationTrigger::Idle));
}

void MonsterBadController::OnBattleStarted() {
    // A dead monster stays dead until Reset; without this check the event would set it running
    // again.
    if (Model().State == MonsterState::DeadOnBattle) return;
    const bool boss = _model->IsBossLevel();
    // On a boss level the delayed shots take 0.66 seconds in total, inside the 1 second between
    // volleys; otherwise they take 1.5 of the 2 seconds.
    _spawnRate = boss ? 1.0f : 2.0f;
    _delayBetweenShots = boss ? 0.33f : 0.75f;
    _isRunning = true;
    Model().State = MonsterState::Running;
    View().PlayAnimationImmediately(AnimationTrigger::Running);
    // The first volley waits up to a second longer than the later ones, 1 to 2 seconds on a boss
    // level and 2 to 3 otherwise, so enemies started by the same event do not fire in step.
    _nextSpawnTime = Engine::Time::GameTime() + Engine::Random::Range(_spawnRate, _spawnRate + 1.0f);
    // The group has to be noted now, because death will move the body out of it.
    _parent = Engine::Handle<Engine::Transform>(View().GetTransform().Parent());
    if (MonsterEvolutionView* active = View().ActiveView()) active->SnapGun();
}

void MonsterBadController::FixedUpdate() {
    if (!_isRunning || Model().State == MonsterState::DeadOnBattle) return;
    Strafe();
}

void MonsterBadController::Strafe() {
    Engine::Transform& transform = View().GetTransform();
    Engine::Vector3 local = transform.LocalPosition();
    const float x = local.x + _moveDirection.x * Engine::Time::FixedDeltaTime();
    const float band = _settings->MaxMoveOffsetX;
    // A step over the edge ends exactly on it and turns the monster inward. With a band of 2, an x
    // of 2.01 becomes 2 and the next step goes left.
    if (x < -band) {
        _moveDirection = Right;
        local.x = -band;
    } else if (x > band) {
        _moveDirection = Left;
        local.x = band;
    } else {
        local.x = x;
    }
    transform.SetLocalPosition(local);
    const float now = Engine::Time::GameTime();
    // The new direction may point back at an edge just reached; the next step's clamp then turns
    // it round again. The deadline starts at 0, so a fresh controller picks a direction on its
    // first strafe.
    if (now >= _nextDirectionChangeTime) {
        _moveDirection = Engine::Random::Range(0, 2) == 1 ? Right : Left;
        _nextDirectionChangeTime = now + Engine::Random::Range(1.25f, 2.5f);
    }
}

void MonsterBadController::Update(float deltaTime) {
    (void)deltaTime;
    if (!_isRunning || Model().State == MonsterState::DeadOnBattle) return;
    const float now = Engine::Time::GameTime();
    if (now < _nextSpawnTime) return;
    Volley();
    // Counting from now, not from the old deadline, keeps a long frame from causing several
    // volleys in a row.
    _nextSpawnTime = now + _spawnRate;
}

void MonsterBadController::Volley() {
    // Kind 0 fires a fan at once, kind 2 fires the fan with delays, and the remaining kind fires
    // delayed shots straight ahead.
    const int kind = Engine::Random::Range(0, 3);
    MonsterEvolutionView* active = View().ActiveView();
    Engine::Transform* muzzle = active ? FirstMuzzle(*active) : nullptr;
    if (!muzzle) return;
    // The shots leave from where the volley began, each along the facing of its moment.
    const Engine::Vector3 origin = muzzle->Position();
    if (kind == 0) {
        for (int i = 0; i < VolleyBullets; ++i) Shoot(*active, origin, SpreadShotAngle(i, VolleyBullets, SpreadAngle));
        return;
    }
    // One handle is held, so a volley still running has to be stopped before its handle is
    // overwritten.
    StopVolley();
    _volleyHost = Engine::Handle<MonsterEvolutionView>(active);
    _volley = active->StartCoroutine(DelayedVolley(_volleyHost, origin, _delayBetweenShots, kind == 2));
}

void MonsterBadController::StopVolley() {
    // The routine must be stopped on the evolution that started it, which may no longer be the
    // active one or may be gone.
    if (_volley.IsRunning()) {
        if (MonsterEvolutionView* host = _volleyHost.Get()) host->StopCoroutine(_volley);
    }
    _volley = {};
    _volleyHost = {};
}

Engine::Routine MonsterBadController::DelayedVolley(Engine::Handle<MonsterEvolutionView> evolution, Engine::Vector3 origin,
                                                    float delay, bool spread) {
    for (int i = 0; i < VolleyBullets; ++i) {
        if (i > 0) {
            Engine::WaitForSeconds wait(delay);
            co_await wait;
        }
        // The evolution may be destroyed during a wait, so the handle is resolved again for each
        // shot instead of keeping a reference.
        MonsterEvolutionView* live = evolution.Get();
        if (!live) co_return;
        Shoot(*live, origin, spread ? SpreadShotAngle(i, VolleyBullets, SpreadAngle) : 0.0f);
    }
}

float MonsterBadController::SpreadShotAngle(int index, int count, float spread) {
    // A single shot goes straight, and the division by count - 1 below never meets a zero.
    if (count < 2) return 0.0f;
    // Three shots over 60 degrees are 30 apart, so indices 0, 1 and 2 give -30, 0 and 30.
    return spread / static_cast<float>(count - 1) * static_cast<float>(index) - spread / 2.0f;
}

bool MonsterBadController::Shoot(MonsterEvolutionView& evolution, const Engine::Vector3& origin, float angle) {
    BulletPool* pool = BulletPool::Instance();
    if (!pool) return false;
    Bullet* bullet = pool->Pool().Get();
    if (!bullet) return false;
    bullet->EnemyBullet();
    // The angle is applied on the right, so it turns about the evolution's own up axis before its
    // facing is added.
    const Engine::Quaternion turn = evolution.GetTransform().Rotation() * Engine::Rotation::AngleAxis(angle, Engine::Vectors::Up);
    bullet->Setup(BulletDamage, BulletRange, origin, turn * Engine::Vectors::Forward, BulletSpeed);
    return true;
}

} // namespace Game
