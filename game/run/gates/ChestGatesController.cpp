/*
 * Runs the show of a charged chest gate. A load resets the gates and subscribes to them; a counter
 * change pulses the chest, and a charge starts the shrink tween and GemBurst side by side on the
 * gate. GemBurst waits, spreads the gems, waits again, claims the rewards and launches the
 * GemFlight routines one by one. These routines run on gates and gems, not on the controller, so
 * they carry handles and a weak pointer to notice when either side is gone.
 */
#include "game/run/gates/ChestGatesController.h"

#include "engine/random/Random.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/shell/data/CollectableRecords.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;
using Events::BonusEvents;
using Events::CollectablesEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

// A point inside the unit sphere, from the engine's generator.
Engine::Vector3 InsideUnitSphere() {
    // Draws points in the cube from -1 to 1 until one lies in the sphere, which keeps the spread
    // even over its volume. (0.5, 0.5, 0.5) has squared length 0.75 and is kept; (0.9, 0.9, 0) has
    // 1.62 and is drawn again.
    for (;;) {
        const Engine::Vector3 point(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                                    Engine::Random::Range(-1.0f, 1.0f));
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0f) return point;
    }
}

void SetYaw(Engine::Transform& transform, float degrees) {
    Engine::Vector3 angles = transform.LocalEulerAngles();
    angles.y = degrees;
    transform.SetLocalEulerAngles(angles);
}

} // namespace

ChestGatesController::ChestGatesController(std::shared_ptr<std::vector<ChestGateView*>> gates, std::shared_ptr<GameModel> model,
                                           std::shared_ptr<ChestGatesSettings> settings, GemsAnchorView& gemsAnchor)
    : _gates(std::move(gates)), _model(std::move(model)), _settings(std::move(settings)), _gemsAnchor(&gemsAnchor) {
    AddListener(LevelEvents::Restart, this, &ChestGatesController::OnLevelRestart);
    AddListener(LevelEvents::Loaded, this, &ChestGatesController::OnLevelLoaded);
    AddListener(LevelEvents::Clear, this, &ChestGatesController::OnLevelClear);
}

ChestGatesController::~ChestGatesController() { OnLevelClear(); }

void ChestGatesController::OnDispose() { OnLevelClear(); }

void ChestGatesController::OnLevelLoaded() {
    for (ChestGateView* gate : *_gates) {
        gate->ResetState();
        gate->Charged.AddListener(this, &ChestGatesController::OnCharged);
        gate->CounterChanged.AddListener(this, &ChestGatesController::OnCounterChanged);
        // A handle, not the raw pointer, lets OnLevelClear skip a gate destroyed in the meantime.
        _listened.emplace_back(gate);
    }
}

void ChestGatesController::OnLevelRestart() {
    for (ChestGateView* gate : *_gates) {
        // The burst and the gems' flights end here, so no gem of this run flies on or is claimed.
        gate->StopAllCoroutines();
        // Spreads and flights run on the gems themselves, so stopping the gate's routines does not
        // reach them.
        for (GemParticleView* gem : gate->Gems()) gem->StopAllCoroutines();
        // Comes after the stops, so no pulse or shrink tween can overwrite the restored scales.
        gate->ResetState();
    }
    StopAllCoroutines();
}

// Stopping the old routines keeps one pulse at a time on a gate. The shrink and the burst run on
// the gate too, so the last counter change of a charge has to come before Charged.
void ChestGatesController::OnCounterChanged(ChargeableGate* const& gate) {
    gate->StopAllCoroutines();
    auto* chest = Engine::GameObject::As<ChestGateView>(*gate);
    if (!chest) return;
    // The tween's value is used as the scale itself, so the curve has to end at 1 for the chest to
    // return to full size.
    gate->StartCoroutine(Tweener::Tween(_settings->PulseDuration, _settings->PulseCurve,
                                        [chest](float scale) { chest->SetChestScale(scale); }));
}

void ChestGatesController::OnCharged(ChargeableGate* const& gate) {
    auto* chest = Engine::GameObject::As<ChestGateView>(*gate);
    if (!chest) return;
    chest->StartCoroutine(Tweener::Tween(_settings->HideDuration, Easing::SlowBackIn, [chest](float eased) {
        // An eased value of 0.25 gives scale 0.75, and 1 leaves chest and text at 0 until
        // ResetState brings them back.
        chest->SetChestScale(1.0f - eased);
        chest->SetRewardsScale(1.0f - eased);
    }));
    DispatchEvent(BonusEvents::ChestActivated);
    DispatchEvent(GameEvents::FireworksShot);
    chest->PlayFireworksFX();
    chest->StartCoroutine(GemBurst(this, Engine::Handle<ChestGateView>(chest), weak_from_this()));
}

// The routine runs on the gate and can outlast the controller, so the raw self is used only at the
// start and after life has been tested. Settings and anchor are copied first, so that later steps
// do not need self for them.
Engine::Routine ChestGatesController::GemBurst(ChestGatesController* self, Engine::Handle<ChestGateView> gate,
                                               std::weak_ptr<Corvane::Essence::Controller> life) {
    const std::shared_ptr<ChestGatesSettings> settings = self->_settings;
    const Engine::Handle<GemsAnchorView> anchor = self->_gemsAnchor;
    Engine::WaitForSeconds spreadDelay(settings->GemsSpreadDelay);
    co_await spreadDelay;
    ChestGateView* chest = gate.Get();
    if (!chest || life.expired()) co_return;
    chest->ShowGems();
    self->DispatchEvent(GameEvents::FireworksExplosion);
    // Each spread runs on its own gem, so all of them start together with no wait between.
    for (GemParticleView* gem : chest->Gems()) gem->StartCoroutine(GemSpread(Engine::Handle<GemParticleView>(gem), settings));

    Engine::WaitForSeconds flyingDelay(settings->GemsFlyingDelay);
    co_await flyingDelay;
    // The pointer from before the wait is not reused, since the gate may have been destroyed
    // during it.
    chest = gate.Get();
    if (!chest || life.expired()) co_return;
    // The hero's state is read now, not at the charge: if the run ended during the two waits
    // nothing is claimed, though the gems still fly. The full reward goes out in one claim, before
    // the first flight.
    if (self->_model->HeroState == HeroState::Running) {
        self->DispatchEvent(CollectablesEvents::Claim, CollectableClaimData(CollectableType::Gem, chest->Rewards()));
    }
    // Nearest to the anchor first.
    const Engine::Vector3 end = anchor ? anchor.Get()->Position() : chest->GetTransform().Position();
    std::vector<GemParticleView*> gems = chest->Gems();
    auto squared = [&end](GemParticleView* gem) {
        const Engine::Vector3 d = gem->GetTransform().Position() - end;
        return d.x * d.x + d.y * d.y + d.z * d.z;
    };
    // Squared distances sort like real ones without the root: 3 and 4 away compare as 9 and 16.
    // Gems equally far away keep their list order.
    std::stable_sort(gems.begin(), gems.end(), [&](GemParticleView* a, GemParticleView* b) { return squared(a) < squared(b); });
    // Back to handles, because gems may be destroyed during the waits between launches.
    std::vector<Engine::Handle<GemParticleView>> order(gems.begin(), gems.end());
    for (const Engine::Handle<GemParticleView>& handle : order) {
        if (GemParticleView* gem = handle.Get()) {
            // Ends a spread that is still running; otherwise two tweens would write the position
            // of the same gem.
            gem->StopAllCoroutines();
            gem->StartCoroutine(GemFlight(handle, anchor, settings, life));
        }
        Engine::WaitForSeconds step(settings->GemsFlyingStep);
        // With a step of 0.1 the third gem leaves 0.2 after the first. A gem that is gone still
        // takes up its step.
        co_await step;
        if (!gate.Get() || life.expired()) co_return;
    }
}

Engine::Routine ChestGatesController::GemSpread(Engine::Handle<GemParticleView> gem, std::shared_ptr<ChestGatesSettings> settings) {
    GemParticleView* view = gem.Get();
    if (!view) co_return;
    const Engine::Vector3 start(0.0f);
    // Both points are local: the gem leaves its parent's origin for a random point within
    // GemsSpreadDistance of it.
    const Engine::Vector3 end = InsideUnitSphere() * settings->GemsSpreadDistance;
    const Corvane::Animation::DataTypes::EasingFunction easing = Easing::GetEasingMethod(settings->GemsSpreadEasing);
    view->GetTransform().SetLocalPosition(start);
    view->Show();
    Engine::Routine tween = Tweener::Tween(settings->GemsSpreadDuration, [gem, start, end, easing](float p) {
        GemParticleView* moving = gem.Get();
        if (!moving) return;
        Engine::Transform& transform = moving->GetTransform();
        // The yaw uses the plain p and only the position is eased, so the gem makes one full turn
        // over the tween: 90 degrees at p 0.25.
        SetYaw(transform, 360.0f * p);
        transform.SetLocalPosition(start + (end - start) * easing(p));
    });
    co_await std::move(tween);
}

Engine::Routine ChestGatesController::GemFlight(Engine::Handle<GemParticleView> gem, Engine::Handle<GemsAnchorView> anchor,
                                                std::shared_ptr<ChestGatesSettings> settings,
                                                std::weak_ptr<Corvane::Essence::Controller> life) {
    GemParticleView* view = gem.Get();
    if (!view) co_return;
    // World positions here, unlike in GemSpread, because the target is the anchor and not a point
    // under the gem's parent. Without an anchor the end equals the start, and the gem turns on the
    // spot.
    const Engine::Vector3 start = view->GetTransform().Position();
    const Corvane::Animation::DataTypes::EasingFunction easing = Easing::GetEasingMethod(settings->GemsFlyingEasing);
    Engine::Routine tween = Tweener::Tween(settings->GemsFlyingTime, [gem, anchor, start, easing](float p) {
        GemParticleView* moving = gem.Get();
        if (!moving) return;
        // The anchor is read anew at every step: the counter may move while the gems fly.
        const Engine::Vector3 end = anchor ? anchor.Get()->Position() : start;
        Engine::Transform& transform = moving->GetTransform();
        SetYaw(transform, 360.0f * p);
        transform.SetPosition(start + (end - start) * easing(p));
    });
    co_await std::move(tween);
    if ((view = gem.Get())) view->Hide();
    // One tick for each flight that runs to its end; a flight stopped by a restart does not get
    // here. The locked pointer keeps the controller alive through the dispatch.
    if (auto controller = life.lock()) static_cast<ChestGatesController*>(controller.get())->DispatchEvent(GameEvents::CounterTick);
}

void ChestGatesController::OnLevelClear() {
    // Goes by _listened and not _gates, as the shared list may have changed since the load.
    // Emptying it makes a repeated call, from OnDispose and then the destructor, do nothing.
    for (const Engine::Handle<ChestGateView>& handle : _listened) {
        if (ChestGateView* gate = handle.Get()) {
            gate->Charged.RemoveListener(this, &ChestGatesController::OnCharged);
            gate->CounterChanged.RemoveListener(this, &ChestGatesController::OnCounterChanged);
        }
    }
    _listened.clear();
}

} // namespace Game
