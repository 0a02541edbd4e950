/*
 * Carries the boss from waiting through flight to the ragdoll fall, and publishes its position in
 * the model along the way. Events change the state, the physics step moves the boss only while it
 * is flying, and a coroutine takes over once the reached multiplier meets the target. A restart or
 * a load returns everything to the waiting pose through one reset. The view is held by handle and
 * resolved at each use, so its loss ends or skips the work that needs it.
 */
#include "game/run/boss/BossController.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <cmath>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

bool SameMultiplier(float a, float b) { return std::fabs(a - b) <= BossController::MultiplierEpsilon; }

// The yaw of a rotation in degrees, 0..360.
float YawOf(const Engine::Quaternion& rotation) { return Engine::Rotation::ToEuler(rotation).y; }

} // namespace

BossController::BossController(BossView& view, std::shared_ptr<GameModel> model, std::shared_ptr<BossSettings> settings,
                               std::shared_ptr<MultiplierService> multiplierService)
    : _view(&view), _model(std::move(model)), _settings(std::move(settings)),
      _multiplierService(std::move(multiplierService)) {
    view.GetGameObject().SetActive(true);
    // The clip player is optional: without one the animation controller stays null and Play does
    // nothing.
    if (Engine::ClipPlayer* player = view.ClipPlayer()) {
        _clipAnimations = std::make_shared<ClipAnimationController>(*player);
        _clipAnimations->Initialize(_settings->Animations(), _settings->Transitions(),
                                    ClipAnimationController::DefaultFadeDuration);
    }
    view.CacheRagdollPositions();
    AddListener(LevelEvents::Restart, this, &BossController::Reset);
    AddListener(LevelEvents::Loaded, this, &BossController::OnLevelLoaded);
    AddListener(LevelEvents::Revive, this, &BossController::OnRevive);
    AddListener(BattleEvents::Failed, this, &BossController::OnBattleFailed);
    AddListener(GameEvents::FinalKick, this, &BossController::OnFinalKick);
    AddListener(GameEvents::MultiplierReached, this, &BossController::OnMultiplierReached);
}

void BossController::OnDisabled() {
    if (BossView* view = _view.Get()) view->GetGameObject().SetActive(false);
}

void BossController::OnDispose() { StopAllCoroutines(); }

void BossController::OnLevelLoaded() {
    if (_model->IsGymLevel()) {
        SetMaterials(_settings->GymMaterials);
        // Gym levels can load repeatedly without a clear between them; the flag keeps the listener
        // from being added twice.
        if (!_isListeningToClear) {
            _isListeningToClear = true;
            AddListener(LevelEvents::Clear, this, &BossController::OnLevelCleared);
        }
    }
    Reset();
}

// Works once per registration: it restores the default materials and removes itself, and the next
// gym load adds it again.
void BossController::OnLevelCleared() {
    SetMaterials(_settings->DefaultMaterials);
    _isListeningToClear = false;
    RemoveListener(LevelEvents::Clear, this, &BossController::OnLevelCleared);
}

void BossController::SetMaterials(const std::vector<MaterialRef>& materials) {
    BossView* view = _view.Get();
    if (!view) return;
    std::vector<std::shared_ptr<Engine::Material>> loaded;
    loaded.reserve(materials.size());
    for (const MaterialRef& material : materials) loaded.push_back(material.Load());
    view->SetMaterials(std::move(loaded));
}

void BossController::Reset() {
    // Comes first so that a fall in progress cannot go on writing BossPosition or report the boss
    // beaten after the reset.
    StopAllCoroutines();
    // Set before the view is checked, so flight stops even when the view is gone.
    _state = State::Idle;
    BossView* view = _view.Get();
    if (!view) return;
    view->SetRagdollEnabled(false);
    view->GetGameObject().SetActive(true);
    const ArenaTransformData& arena = _model->LastArenaTransformData();
    // FightPosition is in the arena's own axes. For an unrotated arena at z 50, a fight position
    // of z 5 puts the boss at z 55.
    view->SetPosition(arena.Position + arena.Rotation * _settings->FightPosition);
    // Facing back along the road, towards the squad.
    view->SetRotation(YawOf(arena.Rotation) + 180.0f);
    Play(AnimationTrigger::Idle, true);
    // The flight direction is taken here and kept, so FixedUpdate does not look the arena up
    // again.
    _normal = arena.Rotation * Engine::Vectors::Forward;
    if (Engine::Rigidbody* body = view->Rigidbody()) _model->BossPosition = body->Position();
}

void BossController::Play(AnimationTrigger trigger, bool immediately) {
    // The authored table may leave a trigger out; the boss then keeps its pose.
    if (!_clipAnimations || !_clipAnimations->HasAnimation(trigger)) return;
    if (immediately) {
        _clipAnimations->PlayImmediately(trigger);
    } else {
        _clipAnimations->Play(trigger);
    }
}

void BossController::OnRevive() { Play(AnimationTrigger::Idle); }

void BossController::OnBattleFailed() { Play(AnimationTrigger::Winning); }

void BossController::OnFinalKick() {
    _state = State::Flying;
    Play(AnimationTrigger::Flying);
}

void BossController::FixedUpdate() {
    if (_state != State::Flying) return;
    BossView* view = _view.Get();
    if (!view) return;
    // The argument is a displacement for this step, not a destination: speed 20 with a 0.02 s step
    // asks for 0.4 units.
    view->MovePosition(_normal * _settings->FlyingSpeed * Engine::Time::FixedDeltaTime());
    if (Engine::Rigidbody* body = view->Rigidbody()) _model->BossPosition = body->Position();
    _model->HasBossFlown = true;
}

float BossController::FallingImpulse(float multiplier) const {
    // With a maximum of 5, reaching 5 picks the low impulse and reaching 3 the high one.
    return SameMultiplier(multiplier, _multiplierService->GetMaxMultiplier()) ? _settings->LowFallingImpulse
                                                                               : _settings->HighFallingImpulse;
}

void BossController::OnMultiplierReached(const float& multiplier) {
    const float target = _multiplierService->GetTargetMultiplier();
    // The tolerance lets a value a rounding error below the target count as reached. With a target
    // of 3, walls 1 and 2 only play the smash and wall 3 starts the fall.
    if (multiplier > target || SameMultiplier(multiplier, target)) {
        // Ends smash sequences still running, which would otherwise switch the animation back to
        // flying during the fall.
        StopAllCoroutines();
        StartCoroutine(FallRoutine(weak_from_this(), this, multiplier));
        return;
    }
    // The sequence needs both clips; if either is absent the current animation simply goes on.
    if (_clipAnimations && _clipAnimations->HasAnimation(AnimationTrigger::WallSmash) &&
        _clipAnimations->HasAnimation(AnimationTrigger::Flying)) {
        StartCoroutine(_clipAnimations->PlaySequence(AnimationTrigger::WallSmash, AnimationTrigger::Flying));
    }
}

Engine::Routine BossController::FallRoutine(std::weak_ptr<Corvane::Essence::Controller> life, BossController* self,
                                            float multiplier) {
    self->DispatchEvent(GameEvents::LastWallBroken);
    if (life.expired()) co_return;
    self->Play(AnimationTrigger::WallSmash);
    // The state is still Flying during this wait, so FixedUpdate keeps carrying the boss forward.
    Engine::WaitForSeconds delay(self->_settings->FallingDelay);
    co_await delay;
    if (life.expired()) co_return;

    // Must precede the ragdoll: from here FixedUpdate no longer moves the boss or overwrites the
    // position this routine tracks.
    self->_state = State::Dead;
    if (BossView* view = self->_view.Get()) view->SetRagdollEnabled(true);
    self->DispatchEvent(GameEvents::BossFalling);
    if (life.expired()) co_return;
    Engine::NextFrame frame;
    co_await frame;
    if (life.expired()) co_return;

    const Engine::Quaternion arenaRotation = self->_model->LastArenaTransformData().Rotation;
    if (BossView* view = self->_view.Get()) {
        // The impulse is used as a speed along the configured direction, turned from the arena's
        // axes into the world's.
        view->SetVelocity(self->FallingImpulse(multiplier) * (arenaRotation * self->_settings->FallingImpulseNormal));
    }

    const Engine::Vector3 start = self->_model->BossPosition;
    const Engine::Vector3 forward = arenaRotation * Engine::Vectors::Forward;
    float elapsed = 0.0f;
    while (elapsed < self->_settings->FallingDuration) {
        BossView* view = self->_view.Get();
        // Losing the view ends the routine without the BossBeaten event.
        if (!view) co_return;
        if (Engine::Rigidbody* chest = view->ChestBody()) {
            // Only the distance along the track is followed; height and side stay as they were at
            // the start. With the track along world z, a start of z 50 and a chest at local z -3
            // give 53.
            const float z = view->GetTransform().InverseTransformPoint(chest->Position()).z;
            // The boss faces back along the road, so its local z runs against the track.
            self->_model->BossPosition = start - forward * z;
        }
        Engine::NextFrame next;
        co_await next;
        if (life.expired()) co_return;
        elapsed += Engine::Time::DeltaTime();
    }
    self->DispatchEvent(GameEvents::BossBeaten);
}

} // namespace Game
