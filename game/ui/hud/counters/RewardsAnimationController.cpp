/*
 * Turns each increase of the gem balance into a burst of pooled gems and a separate, timed request
 * to count the balance. ClaimRoutine runs on the controller and leads one increase from spread to
 * return to the pool, while the spread tweens and Flight run on the gems themselves. Every place
 * is computed in the local space of the animation view, the gems' parent. After each wait, handles
 * are looked up again because the objects may have gone in the meantime.
 */
#include "game/ui/hud/counters/RewardsAnimationController.h"

#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "framework/animation/Easing.h"
#include "framework/animation/Tweener.h"
#include "game/shell/events/GameEvents.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace Game {

using Corvane::Animation::Tweener;
using Corvane::Animation::DataTypes::Easing;
using Events::GameEvents;

RewardsAnimationController::RewardsAnimationController(GemsBalanceView& gemsCounter, RewardsAnimationView& view,
                                                       std::shared_ptr<GameModel> model,
                                                       std::shared_ptr<RewardsAnimationSettings> settings)
    : _gemsCounter(&gemsCounter), _view(&view), _model(std::move(model)), _settings(std::move(settings)) {
    const TemplateRef& prefab = _settings->GemParticlePrefab;
    _template = prefab.IsSet() ? Engine::Resources::Load<Engine::GameObject>(prefab.Name) : nullptr;
    RewardParticleView* particle = _template ? _template->GetComponent<RewardParticleView>() : nullptr;
    if (particle) {
        // The factory exists only when the template carries the component. Otherwise ClaimRoutine
        // ends at its first check, but the balance update is still sent, so the plate counts
        // without any gems.
        _factory.emplace(*particle, &view.GetTransform());
    } else {
        LogError("No gem particle template \"" + prefab.Name + "\" with a RewardParticleView: rewards fly no gems.");
    }
    _model->GemsIncreased.AddListener(this, &RewardsAnimationController::OnGemsIncreased);
}

void RewardsAnimationController::OnDispose() {
    _model->GemsIncreased.RemoveListener(this, &RewardsAnimationController::OnGemsIncreased);
}

void RewardsAnimationController::OnGemsIncreased(const GemsIncreasedData& data) {
    // The position is passed by value because the routine outlives this call and the data
    // reference with it.
    StartCoroutine(ClaimRoutine(this, data.GemsPosition));
    // This timer does not wait for the gems: it depends on the settings alone, whatever becomes of
    // the claim routine.
    DelayedCall(_settings->UpdateBalanceDelay(), [this] { DispatchEvent(GameEvents::GemsBalanceUpdated); });
}

Engine::Routine RewardsAnimationController::ClaimRoutine(RewardsAnimationController* self, Engine::Vector3 worldStart) {
    // Routines of a controller stop with it, so self is alive at every step.
    const std::shared_ptr<RewardsAnimationSettings> settings = self->_settings;
    RewardsAnimationView* view = self->_view.Get();
    if (!view || !self->_factory) co_return;
    // A negative amount counts as zero. The division by n below sits inside the loop, so it is not
    // reached when n is 0.
    const int n = std::max(settings->ParticlesAmount, 0);
    const Engine::Vector3 start = view->GetTransform().InverseTransformPoint(worldStart);

    // The burst: up turned round the circle in equal steps, each at a random distance; the
    // farthest spread first.
    std::vector<Engine::Vector3> offsets;
    offsets.reserve(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) {
        // With four gems the angles are 0, 90, 180 and 270 degrees, which gives up, left, down and
        // right. The negative sine makes the turn anticlockwise.
        const float angle = (360.0f / static_cast<float>(n)) * static_cast<float>(j) * std::numbers::pi_v<float> / 180.0f;
        const float distance = Engine::Random::Range(settings->SpreadDistanceRange.Min, settings->SpreadDistanceRange.Max);
        offsets.emplace_back(-std::sin(angle) * distance, std::cos(angle) * distance, 0.0f);
    }
    // Squared lengths order the offsets just as the lengths would, without a square root.
    auto lengthSquared = [](const Engine::Vector3& v) { return v.x * v.x + v.y * v.y; };
    std::stable_sort(offsets.begin(), offsets.end(),
                     [&](const Engine::Vector3& a, const Engine::Vector3& b) { return lengthSquared(a) > lengthSquared(b); });

    const auto spreadEasing = Easing::GetEasingMethod(settings->SpreadEasing);
    std::vector<Engine::Handle<RewardParticleView>> particles;
    particles.reserve(static_cast<size_t>(n));
    for (const Engine::Vector3& offset : offsets) {
        RewardParticleView* particle = self->_factory->Create();
        // If the pool yields nothing the burst stops here, and the gems already made still fly.
        if (!particle) break;
        // A fresh copy is as inactive as its template.
        particle->GetGameObject().SetActive(true);
        particle->GetTransform().SetLocalPosition(start);
        const Engine::Handle<RewardParticleView> handle(particle);
        particles.push_back(handle);
        const float duration = Engine::Random::Range(settings->SpreadDurationRange.Min, settings->SpreadDurationRange.Max);
        const Engine::Vector3 end = start + offset;
        // The tween runs on the gem, so it can be stopped for that gem alone when its flight
        // begins. It captures the handle and looks the gem up at each step instead of keeping a
        // raw pointer.
        particle->StartCoroutine(Tweener::Tween(duration, [handle, start, end, spreadEasing](float p) {
            if (RewardParticleView* live = handle.Get()) live->GetTransform().SetLocalPosition(start + (end - start) * spreadEasing(p));
        }));
    }

    // The delay starts once the whole burst is under way, and a spread longer than it is cut short
    // by the flight.
    Engine::WaitForSeconds flyingDelay(settings->FlyingDelay);
    co_await flyingDelay;
    if (!(view = self->_view.Get())) co_return;

    // Nearest to the plate's icon first (in the plane of the canvas).
    GemsBalanceView* plate = self->_gemsCounter.Get();
    // The target is fixed once for the whole group, so gems do not follow a plate that moves
    // later. Without a plate they fly back to where they were won.
    const Engine::Vector3 target = view->GetTransform().InverseTransformPoint(plate ? plate->IconPosition() : worldStart);
    auto distanceSquared = [&target](const Engine::Handle<RewardParticleView>& handle) {
        const RewardParticleView* particle = handle.Get();
        // A lost gem sorts to the front and is passed over in the launch loop, though its step is
        // still waited.
        if (!particle) return 0.0f;
        const Engine::Vector3 p = particle->Position();
        return (p.x - target.x) * (p.x - target.x) + (p.y - target.y) * (p.y - target.y);
    };
    std::stable_sort(particles.begin(), particles.end(),
                     [&](const auto& a, const auto& b) { return distanceSquared(a) < distanceSquared(b); });
    // A flight belongs to its gem and may outlast the controller, so it gets a weak pointer
    // instead of self.
    const std::weak_ptr<Corvane::Essence::Controller> life = self->weak_from_this();
    for (const Engine::Handle<RewardParticleView>& handle : particles) {
        if (RewardParticleView* particle = handle.Get()) {
            // The spread tween writes the same local position, so it has to end before the flight
            // reads its start and takes over.
            particle->StopAllCoroutines();
            particle->StartCoroutine(Flight(handle, target, settings, life));
        }
        Engine::WaitForSeconds step(settings->FlyingStep);
        co_await step;
    }

    // The last gem leaves one step before this wait, so its flight is over when the gems go back
    // to the pool. With 5 gems, a step of 0.1 and a flight of 0.5, it leaves at 0.4 and lands at
    // about 0.9, and the gems are returned at about 1.5.
    Engine::WaitForSeconds rest(settings->FlyingStep * static_cast<float>(n) + settings->FlyingTime);
    co_await rest;
    if (!self->_factory) co_return;
    for (const Engine::Handle<RewardParticleView>& handle : particles) self->_factory->Dispose(handle.Get());
}

Engine::Routine RewardsAnimationController::Flight(Engine::Handle<RewardParticleView> particle, Engine::Vector3 target,
                                                   std::shared_ptr<RewardsAnimationSettings> settings,
                                                   std::weak_ptr<Corvane::Essence::Controller> life) {
    RewardParticleView* view = particle.Get();
    if (!view) co_return;
    // The start is wherever the spread left the gem, even if that was cut short.
    const Engine::Vector3 start = view->Position();
    const auto easing = Easing::GetEasingMethod(settings->FlyingEasing);
    // Across by the easing, up (or down) evenly: the gems curve towards the plate.
    Engine::Routine tween = Tweener::Tween(settings->FlyingTime, [particle, start, target, easing](float p) {
        RewardParticleView* moving = particle.Get();
        if (!moving) return;
        moving->GetTransform().SetLocalPosition(
            Engine::Vector3(start.x + (target.x - start.x) * easing(p), start.y + (target.y - start.y) * p, 0.0f));
    });
    co_await std::move(tween);
    if ((view = particle.Get())) view->GetGameObject().SetActive(false);
    // The lock keeps the controller alive during the dispatch, and no tick is sent once it is
    // gone. The cast holds because ClaimRoutine takes this pointer from a
    // RewardsAnimationController.
    if (auto controller = life.lock()) static_cast<RewardsAnimationController*>(controller.get())->DispatchEvent(GameEvents::CounterTick);
}

} // namespace Game
