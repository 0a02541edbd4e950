/*
 * Carries a squad monster from its gate through the run, the arena and the battle. Events change
 * the model's state, and FixedUpdate moves the monster in Running and RunningBattle. Movement
 * passes through two positions: _localPosition eases toward the formation slot relative to the
 * hero, and _position, in road distance and offset, follows from it and is placed on the road.
 * _monsterIndex picks the slot, so it is set on joining and renewed when a monster dies. The arena
 * routine moves the body directly, after which _position has to be read back from it.
 */
#include "game/run/monsters/controllers/MonsterGoodController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "game/run/gates/MonsterGateView.h"
#include "framework/animation/Tweener.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/GamePlayOverlay.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/ProjectileView.h"
#include "game/run/monsters/controllers/SquadRules.h"
#include "game/run/obstacles/DamageBaseView.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/ParticlePool.h"
#include "game/shell/events/EventCatalogue.h"

#include <algorithm>
#include <cmath>

namespace Game {

using namespace Events;
using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;

namespace {

// The comparison has a tolerance, so rounding cannot keep the arena walk from ending.
bool SamePoint(const Engine::Vector3& a, const Engine::Vector3& b) {
    return Engine::Mathf::Approximately(a.x, b.x) && Engine::Mathf::Approximately(a.y, b.y) &&
           Engine::Mathf::Approximately(a.z, b.z);
}

} // namespace

MonsterGoodController::MonsterGoodController(MonsterDataPtr data, std::shared_ptr<GameModel> model,
                                             std::shared_ptr<MonstersSettings> settings, std::shared_ptr<RoadService> road,
                                             std::shared_ptr<ShootSettings> shootSettings)
    : MonsterControllerBase(std::move(data)),
      _model(std::move(model)),
      _settings(std::move(settings)),
      _road(std::move(road)),
      _shootSettings(std::move(shootSettings)) {
    // Noted at construction, because death later moves the body out of this parent and Reset has
    // to bring it back.
    _home = Engine::Handle<Engine::Transform>(View().GetTransform().Parent());
    // A restart can arrive before Spawn, and the default spawn data then at least carries the
    // right type.
    _spawnData.Type = Type;
    AddListener(LevelEvents::Restart, this, &MonsterGoodController::Reset);
    AddListener(LevelEvents::Started, this, &MonsterGoodController::OnLevelStarted);
    AddListener(GameEvents::ArenaReached, this, &MonsterGoodController::OnArenaReached);
    AddListener(GameEvents::FastFighting, this, &MonsterGoodController::OnFastFighting);
    AddListener(GameEvents::PowerCharged, this, &MonsterGoodController::OnPowerCharged);
    AddListener(MonsterEvents::Dying, this, &MonsterGoodController::OnMonsterDying);
    AddListener(CollectablesEvents::Received, this, &MonsterGoodController::OnCollectableReceived);
    AddListener(BattleEvents::Started, this, &MonsterGoodController::OnBattleStarted);
    AddListener(BattleEvents::RunBattleWin, this, &MonsterGoodController::OnBattleWin);
    AddListener(BattleEvents::GymArenaPreWin, this, &MonsterGoodController::OnBattleWin);
    AddListener(BattleEvents::GymArenaWin, this, &MonsterGoodController::OnGymArenaWin);
    // This listener sits on the view's own event, so OnDispose takes it off by hand.
    View().Revive.AddListener(this, &MonsterGoodController::OnRevive);
}

// ---- spawn and reset ----

void MonsterGoodController::Spawn(const MonsterSpawnData& spawnData) {
    // Kept, so that a later restart puts the monster back at the same spawn.
    _spawnData = spawnData;
    Reset();
}

void MonsterGoodController::Reset() {
    MonsterView& view = View();
    _speedMultiplier = 1.0f;
    // A body left where it fell in an earlier attempt goes back to the squad's group first.
    if (Engine::Transform* home = _home.Get(); home && view.GetTransform().Parent() != home) {
        view.GetTransform().SetParent(home, true);
    }
    StopHitAnimation();
    view.ResetView();
    Model().State = MonsterState::Idle;
    // The number of gate hits still needed before the monster joins.
    _ballsCounter = _spawnData.Capacity;
    // Ends an arena walk left from the last attempt, which would otherwise go on moving the body
    // and then set the state to Battle.
    StopAllCoroutines();

    // The world point is turned into road distance and offset here, because Activate later
    // measures the gap to the hero from _position.
    const SplineProjectionData projection = _road->GetProjectionData(_spawnData.Position);
    _position = SplinePosition(projection.Distance, projection.Offset);
    view.SetPosition(_spawnData.Position);
    // Outside companion mode the monster looks back along the road: a road rotation of 30 gives
    // 210.
    view.SetRotation(_model->IsCompanionMode() ? 0.0f : projection.Rotation + 180.0f);

    SetSize(_spawnData.Size);
    view.PlayAnimationImmediately(AnimationTrigger::Idle);
    // The active evolution is read after SetSize, so that damage and rate go to the guns of the
    // size just set.
    if (MonsterEvolutionView* active = view.ActiveView()) {
        for (const auto& gun : active->_gunViewsList) {
            if (GunView* g = gun.Get()) {
                g->ShootDamage = _shootSettings->GetDamage(g->GetGunSize());
                g->ShootRate = _shootSettings->GetRate(g->GetGunSize());
            }
        }
    }
    SetGunsActive(view, true);
}

void MonsterGoodController::SetSize(MonsterSize size) { Data()->SetSize(size); }

void MonsterGoodController::OnDispose() {
    // The gate may outlive this controller and would otherwise still call into it.
    UnsubscribeFromGate();
    if (HasView()) View().Revive.RemoveListener(this, &MonsterGoodController::OnRevive);
    MonsterControllerBase::OnDispose();
}

void MonsterGoodController::OnDisabled() {
    MonsterControllerBase::OnDisabled();
    // The gate link belongs to one level.
    UnsubscribeFromGate();
    // Without this a reused controller could link itself to the last level's gate at the next
    // start.
    if (HasView()) View().GateView = nullptr;
}

// ---- joining ----

void MonsterGoodController::SubscribeToGate() {
    MonsterGateView* gate = HasView() ? View().GateView : nullptr;
    if (!gate || !View().GetGameObject().ActiveInHierarchy()) return;
    // The cast picks the overload that takes the gate. RemoveListener has to be given the same
    // one, or the listener stays.
    gate->BulletTriggered.AddListener(this, static_cast<void (MonsterGoodController::*)(ChargeableGate* const&)>(
                                               &MonsterGoodController::OnGateBulletTriggered));
    // The linked gate is kept apart from the view's GateView, which can change or be cleared
    // before the link is removed.
    _subscribedGate = Engine::Handle<MonsterGateView>(gate);
}

void MonsterGoodController::UnsubscribeFromGate() {
    if (MonsterGateView* gate = _subscribedGate.Get()) {
        gate->BulletTriggered.RemoveListener(this, static_cast<void (MonsterGoodController::*)(ChargeableGate* const&)>(
                                                       &MonsterGoodController::OnGateBulletTriggered));
    }
    _subscribedGate = {};
}

void MonsterGoodController::OnLevelStarted() {
    // The gates link their monsters at the start too, ahead of the squad (its events come late).
    UnsubscribeFromGate();
    SubscribeToGate();
    if (_model->IsCompanionMode()) {
        // A companion joins without charging a gate. Joining raises the speed multiplier, so it is
        // set back to 1 afterwards.
        AddToSquad();
        _speedMultiplier = 1.0f;
    }
    if (MonsterEvolutionView* active = View().ActiveView()) active->SnapGun();
}

void MonsterGoodController::OnGateBulletTriggered() {
    MonsterView& view = View();
    if (!view.GetGameObject().ActiveInHierarchy()) return;
    // A pulse still running is stopped first, or two of them would write the container's scale in
    // turn.
    view.StopAllCoroutines();
    view.StartCoroutine(Tweener::Tween(_settings->PulseDuration, _settings->PulseCurve,
                                     [&view](float scale) { view.SetContainerScale(scale); }));
    // The value from before this hit is tested: with a capacity of 3 the hits see 3, 2 and 1, and
    // the third one joins. Later hits see 0 or less, so the monster cannot join twice this way.
    const int before = _ballsCounter--;
    if (before != 1) return;
    AddToSquad();
    DispatchEvent(MonsterEvents::Activated);
    DispatchEvent(MonsterEvents::Collected);
    UnsubscribeFromGate();
    view.GateView = nullptr;
}

void MonsterGoodController::AddToSquad() {
    // A monster revived while standing in the arena is in Battle and must stay there; the others
    // start running.
    if (Model().State != MonsterState::Battle) Activate();
    GameModel& m = *_model;
    // The index is taken before the counter rises: with two members already in, the newcomer gets
    // index 2 and the counter becomes 3.
    _monsterIndex = m.MonstersCounter;
    ++m.MonstersCounter;
    // The maximum does not fall here: if it is 4 and the counter is now 3, it stays 4.
    m.MonsterMaxIndex = std::max(m.MonsterMaxIndex, m.MonstersCounter);
    DispatchEvent(MonsterEvents::AddToSquad, Data());
    // Joining gives full health for the current size, which also covers a revival.
    const float total = _settings->GetHealthPoints(Model().Size);
    Model().TotalHealth = total;
    Model().SetHealth(total);
}

void MonsterGoodController::Activate() {
    Model().State = MonsterState::Running;
    View().PlayAnimation(AnimationTrigger::Running);
    // The formation starts from where the monster stands, so it eases into its slot instead of
    // jumping. At distance 50 with the hero at 42 it begins 8 ahead.
    _localPosition = SplinePosition(_position.Distance - _model->HeroDistance, _position.Offset - _model->HeroOffsetX);
    // The raised speed lasts until the slot is reached, where FixedUpdate sets it back to 1.
    _speedMultiplier = _settings->ActivationSpeedMultiplier;
}

// ---- formation ----

SplinePosition MonsterGoodController::GetSquadPosition() const {
    const GameModel& m = *_model;
    SplinePosition slot = _settings->GetSquadPosition(_monsterIndex, m.MonsterMaxIndex);
    // A lone monster has no formation to keep, so its slot shifts toward the centre one by an
    // amount that depends on the hero's sideways offset.
    if (m.SquadMonsters.size() == 1) {
        slot = SplinePosition::Lerp(slot, _settings->GetCenterSquadPosition(),
                                    LoneMemberBlend(m.HeroOffsetX, _settings->MaxHeroMoveOffsetX));
    }
    return slot;
}

SplinePosition MonsterGoodController::MoveTowards(const SplinePosition& current, const SplinePosition& target,
                                                  float maxStep) {
    const float dd = target.Distance - current.Distance;
    const float doff = target.Offset - current.Offset;
    const float length = std::sqrt(dd * dd + doff * doff);
    // A step that would reach or pass the target lands exactly on it, which lets the Equals test
    // in FixedUpdate succeed. The zero test also guards the division below.
    if (length <= maxStep || length == 0.0f) return target;
    // For a gap of 3 in distance and 4 in offset the length is 5, so a step of 1 moves 0.6 and
    // 0.8.
    return SplinePosition(current.Distance + dd / length * maxStep, current.Offset + doff / length * maxStep);
}

void MonsterGoodController::FixedUpdate() {
    const MonsterState state = Model().State;
    // In the other states the body rests or is moved by the arena routine, and placing it on the
    // road would work against that.
    if (state != MonsterState::Running && state != MonsterState::RunningBattle) return;
    const SplinePosition target = GetSquadPosition();
    if (!_localPosition.Equals(target)) {
        // No delta time enters here, so LocalSpeed is a distance per physics step.
        _localPosition = MoveTowards(_localPosition, target, _settings->LocalSpeed * _speedMultiplier);
    } else if (_speedMultiplier > 1.0f) {
        _speedMultiplier = 1.0f;
    }
    Travel();
}

void MonsterGoodController::Travel() {
    const GameModel& m = *_model;
    const float scale = View().GetTransform().LocalScale().x;
    // The slot's distance grows with the body: a slot at -2 with a scale of 1.5 lies 3 behind the
    // hero. The distance follows the hero without lag, unlike the offset below.
    _position.Distance = m.HeroDistance + scale * _localPosition.Distance;
    const float goal = _localPosition.Offset + m.HeroOffsetX;
    // The offset covers a fixed share of the remaining gap in each step. With a share of 0.25 a
    // gap of 2 closes by 0.5 and then by 0.375. Keeping the share within 0 and 1 prevents
    // overshoot.
    _position.Offset += (goal - _position.Offset) * Engine::Mathf::Clamp01(_settings->OffsetLerp);
    // The goal adds the hero's offset to the slot's and can lie beyond the allowed band, so the
    // result is limited here.
    _position.Offset = Engine::Mathf::Clamp(_position.Offset, -_settings->MaxMoveOffsetX, _settings->MaxMoveOffsetX);
    PlaceOnRoad();
}

void MonsterGoodController::PlaceOnRoad() {
    Engine::Rigidbody* body = View().Rigidbody();
    if (!body) return;
    // The height is saved and put back after the road has moved the body, so the road decides only
    // the place along and across it.
    const float height = body->Position().y;
    _road->Travel(*body, _position, _model->HeroRotationOffset);
    Engine::Vector3 position = body->Position();
    position.y = height;
    body->SetPosition(position);
}

Engine::Vector3 MonsterGoodController::GetFightPosition() const {
    return _settings->GetFightPosition(_monsterIndex, _model->MonstersCounter, MonsterCategory::Good);
}

// ---- damage ----

void MonsterGoodController::OnContact(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("Obstacle")) {
        // An obstacle counts only in Running. The return keeps it out of the bullet handling
        // either way.
        if (Model().State != MonsterState::Running) return;
        FailType failType = FailType::Axe;
        // Axe remains the fail type when no hazard view is found on the object or above it.
        if (auto* hazard = object.GetComponentInParent<DamageBaseView>(true)) failType = hazard->GetFailType();
        DispatchEvent(MonsterEvents::ObstacleCollided, failType);
        // No health is lowered here; the collision is announced and its effect is left to the
        // listeners.
        DispatchEvent(MonsterEvents::Damaged, Data());
        return;
    }
    MonsterControllerBase::OnContact(other);
}

void MonsterGoodController::HandleHealthDecrease(Bullet& bullet) {
    if (GamePlayOverlay* overlay = GamePlayOverlay::I()) overlay->ShowDamageOverlay();
    MonsterView& view = View();
    // Resistance divides the damage: a bullet of 0.1 against an effective resistance of 2 costs
    // 0.05.
    Model().SetHealth(Model().Health() - bullet.Damage() / EffectiveResistance(view.Resistance));
    PlayBlood(view);
}

void MonsterGoodController::OnCollectableReceived(const CollectableType& type) {
    if (type != CollectableType::HealSphere || !Data()->IsActive()) return;
    // Healing stops at the total: 0.9 of 1 healed by 0.3 gives 1.
    Model().SetHealth(std::min(Model().TotalHealth, Model().Health() + _settings->HealValue));
}

void MonsterGoodController::OnMonsterDying(const MonsterDataPtr& monster) {
    (void)monster;
    // The place in the squad list becomes the new index, so a monster whose type is found second
    // takes index 1. One that is not in the list keeps its old index.
    const auto& squad = _model->SquadMonsters;
    for (size_t i = 0; i < squad.size(); ++i) {
        if (squad[i]->Type == Type) {
            _monsterIndex = static_cast<int>(i);
            return;
        }
    }
}

// ---- arena and battle ----

void MonsterGoodController::OnArenaReached() {
    if (!Data()->IsActive()) return;
    StartCoroutine(ArenaReachingRoutine());
}

Engine::Routine MonsterGoodController::ArenaReachingRoutine() {
    // Leaving Running stops FixedUpdate from placing the body on the road while this routine walks
    // it.
    Model().State = MonsterState::ArenaReaching;
    const ArenaTransformData arena = _model->CurrentBattleArena();
    // The fight position is given relative to the arena, so it is turned with the arena first and
    // then moved to its place.
    const Engine::Vector3 target = arena.Position + arena.Rotation * GetFightPosition();
    Engine::Rigidbody* body = View().Rigidbody();
    if (!body) co_return;
    Engine::Vector3 walking = body->Position();
    // The walk is measured at the target's height, so a difference in height cannot keep the loop
    // running. The body keeps its own height when it is moved below.
    walking.y = target.y;
    Engine::Vector3 look = target - walking;
    look.y = 0.0f;
    // A monster already on its spot has no direction to look in and keeps its rotation.
    if (Engine::VectorMath::SqrMagnitude(look) > 1e-10f) body->SetRotation(Engine::Rotation::LookRotation(look));
    while (!SamePoint(walking, target)) {
        walking = Engine::VectorMath::MoveTowards(walking, target, _settings->RunningSpeedZ);
        body->SetPosition(Engine::Vector3(walking.x, body->Position().y, walking.z));
        Engine::NextFrame frame;
        co_await frame;
    }
    View().PlayAnimation(AnimationTrigger::Idle);
    // The start is captured once, so the turn blends between two fixed rotations and does not feed
    // on its own result.
    const Engine::Quaternion from = body->Rotation();
    const Engine::Quaternion to = arena.Rotation;
    Engine::Routine turn = Tweener::Tween(_settings->RotationTime, [body, from, to](float p) {
        body->SetRotation(Engine::Rotation::Slerp(from, to, p));
    });
    co_await std::move(turn);
    // Battle is set only after the turn, so a power charge during the walk or the turn starts no
    // attack.
    Model().State = MonsterState::Battle;
    // The walk bypassed the road, so _position is out of date and is read back from where the body
    // stands.
    const SplineProjectionData projection = _road->GetProjectionData(body->Position());
    _position = SplinePosition(projection.Distance, projection.Offset);
}

void MonsterGoodController::OnBattleStarted() {
    const GameModel& m = *_model;
    // Monsters that never joined hear this event too and must stay out of the battle.
    if (!m.SquadHashSet.contains(Type)) return;
    Model().State = MonsterState::RunningBattle;
    View().PlayAnimationImmediately(AnimationTrigger::Running);
    // The slot is taken at once, without easing, and is looked up for the largest squad size. From
    // the next physics step FixedUpdate eases toward the slot that GetSquadPosition gives.
    _localPosition = _settings->GetSquadPosition(_monsterIndex, m.MaxSquadSize());
    _position = SplinePosition(_localPosition.Distance + m.HeroDistance, _localPosition.Offset + m.HeroOffsetX);
    PlaceOnRoad();
}

void MonsterGoodController::OnPowerCharged() {
    // A monster in any other state ignores the charge, so its running clip is not interrupted.
    if (Model().State == MonsterState::Battle) PlayAnimationSequence(AnimationTrigger::Attack, AnimationTrigger::Idle);
}

void MonsterGoodController::OnBattleWin() {
    if (Data()->IsActive()) PlayAnimationSequence(AnimationTrigger::BattleCry, AnimationTrigger::Idle);
}

void MonsterGoodController::OnGymArenaWin() {
    if (!Data()->IsActive()) return;
    // Activate measures from _position, which the arena routine has refreshed, so the run goes on
    // from where the monster stands.
    Activate();
    if (ProjectileView* projectile = View().Projectile()) projectile->Clear();
}

void MonsterGoodController::PlayAnimation(AnimationTrigger trigger) { View().PlayAnimation(trigger); }

void MonsterGoodController::PlayAnimationImmediately(AnimationTrigger trigger) { View().PlayAnimationImmediately(trigger); }

void MonsterGoodController::PlayAnimationSequence(AnimationTrigger first, AnimationTrigger then) {
    // The sequence runs on this controller, so the StopAllCoroutines in Reset ends it.
    StartCoroutine(View().PlayAnimationSequence(first, then));
}

// ---- revival and the editor's fast fight ----

void MonsterGoodController::OnRevive() {
    // This has to come first, because the slot used below depends on the new index.
    AddToSquad();
    DispatchEvent(MonsterEvents::Activated);
    if (Model().State != MonsterState::Battle) {
        // In the run the monster is put straight into its slot instead of easing from where it
        // fell; only its sideways offset still closes gradually, in Travel.
        _localPosition = GetSquadPosition();
        Travel();
    } else if (Engine::Rigidbody* body = View().Rigidbody()) {
        // In the arena the body stays where it is, so the road position is taken from it.
        const SplineProjectionData projection = _road->GetProjectionData(body->Position());
        _position = SplinePosition(projection.Distance, projection.Offset);
    }
}

void MonsterGoodController::OnFastFighting() {
    GameModel& m = *_model;
    // A full squad, or one that already holds this type, is left unchanged.
    if (m.MonstersCounter >= m.MaxSquadSize() || m.SquadHashSet.contains(Type)) return;
    DispatchEvent(MonsterEvents::AddToSquad, Data());
    _monsterIndex = m.MonstersCounter;
    ++m.MonstersCounter;
    Model().State = MonsterState::Running;
    SetSize(_settings->FastFightingSize);
    View().PlayAnimationImmediately(AnimationTrigger::Running);
    // The monster appears in its slot at once, since it was not running beside the hero and has no
    // place to ease from.
    _localPosition = _settings->GetSquadPosition(_monsterIndex, m.MaxSquadSize());
    _position = SplinePosition(_localPosition.Distance + m.HeroDistance, _localPosition.Offset + m.HeroOffsetX);
    PlaceOnRoad();
}

} // namespace Game
