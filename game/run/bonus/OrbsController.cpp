/*
 * Turns run events into coroutines that animate the orb of each living squad monster. A charge
 * routine polls the model's power every frame until it is stopped, and the power-charged event
 * replaces all of them with one shot routine per monster. Shot routines pass effects they are done
 * with to a hide routine that shrinks them to nothing. Charge and shot routines are static and
 * hold a weak reference to the controller, so after each suspension they must check it before
 * touching self again, and they resolve their handles anew.
 */
#include "game/run/bonus/OrbsController.h"

#include "engine/render/ParticleSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/animation/Easing.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/OrbView.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Game {

using Events::BattleEvents;
using Events::BonusEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

void SetUniformScale(Engine::ParticleSystem& effect, float scale) {
    effect.GetTransform().SetLocalScale(Engine::Vector3(scale));
}

// The views of the squad monsters still standing, with their squad positions.
std::vector<std::pair<Engine::Handle<MonsterView>, int>> LivingSquadViews(const GameModel& model) {
    // The number kept is the squad slot, not the place in this list: a squad of living, dead,
    // living gives 0 and 2. ShotRoutine derives its burst delay from it, so a dead monster leaves
    // a gap in the sequence.
    std::vector<std::pair<Engine::Handle<MonsterView>, int>> views;
    for (size_t i = 0; i < model.SquadMonsters.size(); ++i) {
        const MonsterDataPtr& monster = model.SquadMonsters[i];
        if (!monster || monster->State() == MonsterState::DeadOnBattle) continue;
        auto* view = dynamic_cast<MonsterView*>(monster->View());
        if (!view || !view->Orb()) continue;
        views.emplace_back(Engine::Handle<MonsterView>(view), static_cast<int>(i));
    }
    return views;
}

} // namespace

OrbsController::OrbsController(std::shared_ptr<GameModel> model, std::shared_ptr<OrbsSettings> settings)
    : _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(LevelEvents::Restart, this, &OrbsController::OnStop);
    AddListener(LevelEvents::Loaded, this, &OrbsController::OnStop);
    AddListener(BonusEvents::ChestReached, this, &OrbsController::OnStartCharging);
    AddListener(BattleEvents::Win, this, &OrbsController::OnStartCharging);
    AddListener(GameEvents::PowerCharged, this, &OrbsController::OnPowerCharged);
}

float OrbsController::ChargeStep(float scale, float target, float increaseLerp, float decreaseLerp, float deltaTime) {
    // Example: from 1 towards 2 at rate 5 with a 0.02 s frame, the step is a tenth of the gap and
    // gives 1.1. The clamp makes a very long frame land on the target instead of passing it.
    const float rate = target > scale ? increaseLerp : decreaseLerp;
    return scale + (target - scale) * std::clamp(rate * deltaTime, 0.0f, 1.0f);
}

void OrbsController::OnStop() { StopAllCoroutines(); }

void OrbsController::OnStartCharging() {
    for (const auto& [view, index] : LivingSquadViews(*_model)) StartCoroutine(ChargeRoutine(weak_from_this(), this, view));
}

Engine::Routine OrbsController::ChargeRoutine(std::weak_ptr<Corvane::Essence::Controller> life, OrbsController* self,
                                              Engine::Handle<MonsterView> handle) {
    const OrbsSettings& settings = *self->_settings;
    // The orb grows from the smallest scale even when the power is already high at the start.
    float scale = settings.ChargeScaleRange.Min;
    MonsterView* view = handle.Get();
    if (!view) co_return;
    OrbView* orb = view->Orb();
    if (!orb) co_return;
    orb->GetGameObject().SetActive(true);
    Engine::Handle<Engine::ParticleSystem> charge = orb->ChargeFX;
    if (Engine::ParticleSystem* effect = charge.Get()) effect->Play(true);
    while (true) {
        view = handle.Get();
        Engine::ParticleSystem* effect = charge.Get();
        if (!view || !effect) co_return;
        // Power is read again every frame, so the orb shrinks as well as grows while it charges.
        const float target = settings.ChargeScaleRange.Evaluate(self->_model->Power);
        scale = ChargeStep(scale, target, settings.IncreasePowerLerp, settings.DecreasePowerLerp, Engine::Time::DeltaTime());
        SetUniformScale(*effect, scale);
        const Engine::Transform& body = view->GetTransform();
        // The offset is turned by the monster's rotation, so the orb keeps its place relative to
        // the body when the monster turns.
        effect->GetTransform().SetPosition(body.Position() + body.Rotation() * settings.StartPointOffset);
        Engine::NextFrame frame;
        co_await frame;
        // This must come before the next pass: both self and the settings reference depend on the
        // controller being alive.
        if (life.expired()) co_return;
    }
}

Engine::Vector3 OrbsController::ShotTarget() const {
    return _model->IsBonusLevel() ? _model->ChestPosition : _model->BossPosition;
}

void OrbsController::OnPowerCharged() {
    // The charge routines must end first, or they would keep writing the scale that HideRoutine is
    // shrinking.
    StopAllCoroutines();
    // The first living monster gets the flag, whatever its slot, so a dead monster in slot 0 does
    // not cost the explosion event.
    bool isFirst = true;
    for (const auto& [view, index] : LivingSquadViews(*_model)) {
        DispatchEvent(GameEvents::PowerShot);
        StartCoroutine(ShotRoutine(weak_from_this(), this, view, index, isFirst));
        isFirst = false;
    }
    // The delay equals the flight time in ShotRoutine, so the kick is timed to the orbs' arrival.
    // It is scheduled even when no monster is left to shoot.
    DelayedCall(_settings->ShotDuration, [this] { DispatchEvent(GameEvents::FinalKick); });
}

Engine::Routine OrbsController::ShotRoutine(std::weak_ptr<Corvane::Essence::Controller> life, OrbsController* self,
                                            Engine::Handle<MonsterView> handle, int index, bool isFirst) {
    const OrbsSettings& settings = *self->_settings;
    MonsterView* view = handle.Get();
    if (!view || !view->Orb()) co_return;
    OrbView* orb = view->Orb();
    // Copied once, so the sphere and its later burst are sized by the same power.
    const float power = self->_model->Power;
    self->StartCoroutine(HideRoutine(orb->ChargeFX, settings.HideChargeDuration));
    Engine::Handle<Engine::ParticleSystem> sphere = orb->SphereFX;
    Engine::Handle<Engine::ParticleSystem> nova = orb->NovaFX;
    const float novaScale = orb->NovaScale;
    if (Engine::ParticleSystem* effect = sphere.Get()) {
        effect->Play(true);
        SetUniformScale(*effect, orb->SphereScale * settings.SphereScaleRange.Evaluate(power));
    }
    const Engine::Transform& body = view->GetTransform();
    const Engine::Vector3 start = body.Position() + body.Rotation() * settings.StartPointOffset;
    // Both ends are fixed at launch; a target that moves during the flight does not bend the path.
    const Engine::Vector3 end = self->ShotTarget() + body.Rotation() * settings.EndPointOffset;
    float elapsed = 0.0f;
    // A duration of zero skips the loop, so the division below never sees zero.
    while (elapsed < settings.ShotDuration) {
        if (Engine::ParticleSystem* effect = sphere.Get()) {
            const float t = std::clamp(elapsed / settings.ShotDuration, 0.0f, 1.0f);
            effect->GetTransform().SetPosition(start + (end - start) * t);
        }
        Engine::NextFrame frame;
        co_await frame;
        if (life.expired()) co_return;
        elapsed += Engine::Time::DeltaTime();
    }
    // The loop ends before it places the sphere at the full fraction, so the last step is made
    // here.
    if (Engine::ParticleSystem* effect = sphere.Get()) effect->GetTransform().SetPosition(end);
    self->StartCoroutine(HideRoutine(sphere, settings.HideSphereDuration));
    // With a delay of 0.1, slot 0 bursts at once and slot 2 after 0.2 s.
    Engine::WaitForSeconds burst(settings.NovaDelay * static_cast<float>(index));
    co_await burst;
    if (life.expired()) co_return;
    if (isFirst) self->DispatchEvent(GameEvents::PowerExplosion);
    // Listeners have just run and may have released the controller.
    if (life.expired()) co_return;
    if (Engine::ParticleSystem* effect = nova.Get()) {
        SetUniformScale(*effect, novaScale * settings.SphereScaleRange.Evaluate(power));
        effect->GetTransform().SetPosition(end);
        effect->Play(true);
    }
}

// Uses nothing but its own handle and duration, so it needs no check on the controller.
Engine::Routine OrbsController::HideRoutine(Engine::Handle<Engine::ParticleSystem> handle, float duration) {
    Engine::ParticleSystem* effect = handle.Get();
    if (!effect) co_return;
    // From the scale it has, so a charge orb that stayed small does not pop up before it shrinks.
    const float from = effect->GetTransform().LocalScale().x;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        effect = handle.Get();
        if (!effect) co_return;
        const float t = Corvane::Animation::DataTypes::Easing::QuadOut(std::clamp(elapsed / duration, 0.0f, 1.0f));
        // With a starting scale of 2, an eased value of 0.75 leaves 0.5.
        SetUniformScale(*effect, from * (1.0f - t));
        Engine::NextFrame frame;
        co_await frame;
        elapsed += Engine::Time::DeltaTime();
    }
    effect = handle.Get();
    if (!effect) co_return;
    SetUniformScale(*effect, 0.0f);
    effect->Stop(true);
}

} // namespace Game
