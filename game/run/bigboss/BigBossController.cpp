/*
 * Scripts the boss's side of the fight as a chain of coroutines started by events. Loading a level
 * places the holder and builds the body over time; reaching the arena starts the arrival wait,
 * which leads into the exchange of shots and ends by dispatching BattleMiddle. The result returns
 * as BattleWin or BattleFailed, which here only choose the boss's animation. The routines share
 * the body's handle and the boss model, and look handles up again after a wait because the objects
 * may have gone meanwhile.
 */
#include "game/run/bigboss/BigBossController.h"

#include "engine/math/Rotation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Game {

using Events::BigBossEvents;
using Events::GameEvents;
using Events::LevelEvents;

BigBossController::BigBossController(BigBossView& view, std::shared_ptr<GameModel> model, std::shared_ptr<BigBossSettings> settings,
                                     std::shared_ptr<MonstersFactory> factory, std::shared_ptr<MonstersService> monstersService,
                                     std::shared_ptr<MonstersSettings> monstersSettings,
                                     std::shared_ptr<IAssetsLoader> assetsLoader,
                                     std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)), _factory(std::move(factory)),
      _monstersService(std::move(monstersService)), _monstersSettings(std::move(monstersSettings)),
      _assetsLoader(std::move(assetsLoader)), _popupsManager(std::move(popupsManager)) {
    // Restart keeps the present body and only quiets it, while Loaded destroys it and builds
    // another.
    AddListener(LevelEvents::Restart, this, &BigBossController::Reset);
    AddListener(LevelEvents::Loaded, this, &BigBossController::Place);
    AddListener(GameEvents::ArenaReached, this, &BigBossController::OnArenaReached);
    AddListener(BigBossEvents::BattleWin, this, &BigBossController::OnBattleWin);
    AddListener(BigBossEvents::BattleFailed, this, &BigBossController::OnBattleFailed);
}

// Gives null when the prefab is not set, its template is not found or it has no particle system.
// ShotRoutine tests each handle, so a missing effect costs only the picture: the shot keeps its
// timing and its events.
Engine::ParticleSystem* BigBossController::MakeEffect(const TemplateRef& prefab) {
    BigBossView* view = _view.Get();
    if (!view || !prefab.IsSet()) return nullptr;
    const Engine::GameObject* original = FindTemplate(prefab.Name);
    if (!original) return nullptr;
    // The effects hang on the holder, not on the body, so they outlive DestroyBody and serve the
    // bodies of later levels. The qualified call matters: the view's own GetTransform returns the
    // body's transform once there is a body.
    Engine::GameObject* effect = InstantiateTemplate(*original, view->Engine::Component::GetTransform());
    return effect ? effect->GetComponent<Engine::ParticleSystem>() : nullptr;
}

// The health bar over the boss comes with the health bars' module.
void BigBossController::OnInitialized() {
    _blue.Projectile = Engine::Handle<Engine::ParticleSystem>(MakeEffect(_settings->BlueProjectilePrefab));
    _blue.Impact = Engine::Handle<Engine::ParticleSystem>(MakeEffect(_settings->BlueImpactPrefab));
    _red.Projectile = Engine::Handle<Engine::ParticleSystem>(MakeEffect(_settings->RedProjectilePrefab));
    _red.Impact = Engine::Handle<Engine::ParticleSystem>(MakeEffect(_settings->RedImpactPrefab));
}

void BigBossController::OnDisabled() {
    DestroyBody();
    if (BigBossView* view = _view.Get()) view->Hide();
}

// Clears both this controller's handle and the view's, so the view falls back to its own transform
// and a null head point. Calling it without a body is fine, as Place does on the first load.
void BigBossController::DestroyBody() {
    if (MonsterEvolutionView* body = _bossView.Get()) Engine::Object::Destroy(&body->GetGameObject());
    _bossView = Engine::Handle<MonsterEvolutionView>();
    if (BigBossView* view = _view.Get()) view->SetMonsterView(nullptr);
}

void BigBossController::Place() {
    DestroyBody();
    BigBossView* view = _view.Get();
    if (!view) return;
    const ArenaTransformData& arena = _model->LastArenaTransformData();
    Engine::Transform& holder = view->Engine::Component::GetTransform();
    // The offset is given in the arena's own frame: with the arena turned 180 degrees about y, an
    // offset of (0, 0, 10) becomes (0, 0, -10) in the world.
    holder.SetPosition(arena.Position + arena.Rotation * _settings->ArenaOffset);
    // Only the arena's yaw is used, so the boss stands upright even if the arena is tilted. The
    // half turn makes it face the other way: yaw 90 becomes 270.
    holder.SetRotation(Engine::Rotation::Euler(0.0f, Engine::Rotation::ToEuler(arena.Rotation).y + 180.0f, 0.0f));
    holder.SetLocalScale(Engine::Vector3(_settings->BossScale));
    StartCoroutine(BodyRoutine());
}

// The assets are awaited before the factory is asked for the body; without a loader the body is
// requested straight away. If a service, the view or the body is missing, the routine ends and the
// holder is not shown from here.
Engine::Routine BigBossController::BodyRoutine() {
    if (!_monstersService || !_factory || !_monstersSettings) co_return;
    const MonsterType type = _monstersService->GetBossMonster();
    if (_assetsLoader) {
        Engine::Routine load = _assetsLoader->Load(_monstersSettings->GetMonsterData(type).GetLoadableAssets());
        co_await std::move(load);
    }
    // Looked up after the load, since a pointer taken before the wait could be stale by now.
    BigBossView* view = _view.Get();
    if (!view) co_return;
    MonsterEvolutionView* body = _factory->CreateBossView(type, view->Engine::Component::GetTransform());
    if (!body) co_return;
    body->GetGameObject().SetActive(true);
    _bossView = Engine::Handle<MonsterEvolutionView>(body);
    _bossModel->Type = type;
    _bossModel->State = MonsterState::Battle;
    view->SetMonsterView(body);
    view->Show();
    Reset();
}

// Publishes the muzzle's world position on every update. Without a body or a shot point the last
// value stays, and ExchangeRoutine uses it as its fallback.
void BigBossController::Update(float) {
    MonsterEvolutionView* body = _bossView.Get();
    if (!body || !body->ShotPoint()) return;
    _model->BossPosition = body->ShotPoint()->Position();
}

// ShotRoutine stops its projectile only at the end of the flight, so once the coroutines are cut
// short the effects must be stopped here, or one caught in mid-flight would go on playing.
void BigBossController::Reset() {
    StopAllCoroutines();
    for (const ShotEffects* effects : {&_blue, &_red}) {
        if (Engine::ParticleSystem* projectile = effects->Projectile.Get()) projectile->Stop(true);
        if (Engine::ParticleSystem* impact = effects->Impact.Get()) impact->Stop(true);
    }
    if (MonsterEvolutionView* body = _bossView.Get()) body->PlayAnimation(AnimationTrigger::Idle);
}

// BossReached goes out at once, before the arrival wait, so its listeners react while the arena is
// still being reached.
void BigBossController::OnArenaReached() {
    DispatchEvent(BigBossEvents::BossReached);
    StartCoroutine(ArrivalRoutine());
}

Engine::Routine BigBossController::ArrivalRoutine() {
    while (_model->IsArenaReaching()) {
        Engine::NextFrame frame;
        co_await frame;
    }
    if (_model->IsSquadCanBeUpgraded() && _popupsManager) {
        _popupsManager->ShowPopup(PopupType::MonstersUpgrade);
        std::shared_ptr<Corvane::Popups::IPopupsManager> popups = _popupsManager;
        // Waits until no popup is left at all, not just the one shown here. The lambda holds its
        // own shared pointer, so the manager stays alive for as long as it is polled.
        Engine::WaitUntil closed([popups] { return popups->IsEmpty(); });
        co_await closed;
    }
    Engine::Routine exchange = ExchangeRoutine();
    co_await std::move(exchange);
}

// Without a companion the routine ends before BattleStarted, and BattleMiddle is not sent either.
// Both sides start at a health of 1, so BattleDamage is a fraction of full health: at 0.1, three
// cycles bring each side to about 0.7. Health is not tested in the loop; BattleCycles alone
// decides its length.
Engine::Routine BigBossController::ExchangeRoutine() {
    MonsterDataPtr companion = _model->GoodMonsters.empty() ? nullptr : _model->GoodMonsters.front();
    if (!companion) {
        LogWarning("No companion to fight the big boss.");
        co_return;
    }
    companion->Model()->TotalHealth = 1.0f;
    companion->Model()->SetHealth(1.0f);
    _bossModel->TotalHealth = 1.0f;
    _bossModel->SetHealth(1.0f);
    Engine::WaitForSeconds delay(_settings->BattleDelay);
    co_await delay;
    DispatchEvent(BigBossEvents::BattleStarted);
    for (int cycle = 0; cycle < _settings->BattleCycles; ++cycle) {
        // The boss first, then the companion answers.
        MonsterEvolutionView* body = _bossView.Get();
        // Started as a coroutine of its own, so the attack animation runs alongside the shot
        // instead of delaying it.
        if (body) StartCoroutine(body->PlayAnimationSequence(AnimationTrigger::Attack, AnimationTrigger::Idle));
        const Engine::Vector3 bossMuzzle = body && body->ShotPoint() ? body->ShotPoint()->Position() : _model->BossPosition;
        // Both end points are read as the shot starts and passed by value, so the projectile does
        // not follow a target that moves.
        Engine::Routine bossShot = ShotRoutine(bossMuzzle, companion->HeadPosition(), _red);
        co_await std::move(bossShot);
        // Damage comes after the awaited shot, so health drops once the impact has played and not
        // at the muzzle.
        companion->Model()->SetHealth(companion->Model()->Health() - _settings->BattleDamage);

        // A view of another type only skips the animation; the companion's shot is still fired.
        if (auto* companionView = dynamic_cast<MonsterView*>(companion->View())) {
            StartCoroutine(companionView->PlayAnimationSequence(AnimationTrigger::Attack, AnimationTrigger::Idle));
        }
        // Looked up anew in each cycle, because the body may have gone during the boss's shot. The
        // last known muzzle position then stands in for the head.
        BigBossView* view = _view.Get();
        Engine::Transform* bossHead = view ? view->GetHeadPoint() : nullptr;
        const Engine::Vector3 bossTarget = bossHead ? bossHead->Position() : _model->BossPosition;
        Engine::Routine companionShot = ShotRoutine(companion->ShotPosition(), bossTarget, _blue);
        co_await std::move(companionShot);
        _bossModel->SetHealth(_bossModel->Health() - _settings->BattleDamage);
    }
    Engine::WaitForSeconds attack(_settings->AttackDelay);
    co_await attack;
    DispatchEvent(BigBossEvents::BattleMiddle);
}

// One shot: the projectile flies from A to B over ShotDuration, then the impact plays at B.
Engine::Routine BigBossController::ShotRoutine(Engine::Vector3 from, Engine::Vector3 to, ShotEffects effects) {
    DispatchEvent(BigBossEvents::Projectile);
    if (Engine::ParticleSystem* projectile = effects.Projectile.Get()) {
        Engine::Transform& transform = projectile->GetTransform();
        transform.SetPosition(from);
        const Engine::Vector3 direction = to - from;
        // With both ends at the same point there is no direction to face, so the former rotation
        // stays.
        if (direction.x != 0.0f || direction.y != 0.0f || direction.z != 0.0f) {
            transform.SetRotation(Engine::Rotation::LookRotation(direction));
        }
        transform.SetLocalScale(Engine::Vector3(_settings->ProjectileScale));
        projectile->Play(true);
    }
    float elapsed = 0.0f;
    // Time is added before the move, so the first step already leaves the muzzle: a duration of 1
    // with frames of 0.25 gives 0.25, 0.5, 0.75 and 1. The clamp stops a long last frame from
    // carrying the projectile past its target. A duration of 0 skips the loop and the impact
    // follows at once.
    while (elapsed < _settings->ShotDuration) {
        elapsed += Engine::Time::DeltaTime();
        const float p = std::clamp(_settings->ShotDuration > 0.0f ? elapsed / _settings->ShotDuration : 1.0f, 0.0f, 1.0f);
        if (Engine::ParticleSystem* projectile = effects.Projectile.Get()) {
            projectile->GetTransform().SetPosition(from + (to - from) * p);
        }
        Engine::NextFrame frame;
        co_await frame;
    }
    if (Engine::ParticleSystem* projectile = effects.Projectile.Get()) projectile->Stop(true);
    if (Engine::ParticleSystem* impact = effects.Impact.Get()) {
        impact->GetTransform().SetPosition(to);
        impact->GetTransform().SetLocalScale(Engine::Vector3(_settings->ImpactScale));
        impact->Play(true);
    }
    // Sent even when the effects are missing, so each shot that runs to its end pairs one
    // Projectile event with one Impact.
    DispatchEvent(BigBossEvents::Impact);
}

// The win is the companion's, so the boss plays its death; without a body there is nothing to do.
void BigBossController::OnBattleWin() {
    MonsterEvolutionView* body = _bossView.Get();
    if (!body) return;
    body->PlayAnimation(AnimationTrigger::Dying);
    body->SetAnimationSpeed(_settings->DyingAnimationSpeed);
}

void BigBossController::OnBattleFailed() {
    MonsterEvolutionView* body = _bossView.Get();
    if (!body) return;
    // The sequence runs as a coroutine, so a later Reset can cut it short and put the body back to
    // Idle.
    StartCoroutine(body->PlayAnimationSequence(AnimationTrigger::BattleCry, AnimationTrigger::Idle));
    body->SetAnimationSpeed(_settings->WinAnimationSpeed);
}

} // namespace Game
