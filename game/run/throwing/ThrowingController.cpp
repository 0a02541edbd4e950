/*
 * Answers a triggered gate with a volley: each active gun throws one pickup copy that flies to the
 * gate. Throw checks the stock, the gate and the interval, takes copies from the kind's pool and
 * starts one ThrowRoutine per copy. That routine counts the throw, moves the copy frame by frame,
 * shows the count on landing and gives the copy back, while ScaleRoutine shrinks it. The interval
 * is measured from one shared last shot time, not per gun or gate.
 */
#include "game/run/throwing/ThrowingController.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/run/gates/ChargeableGate.h"
#include "game/run/guns/GunView.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/pickups/ThrowableView.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace Game {

using Events::CollectablesEvents;
using Events::GatesEvents;
using Events::LevelEvents;

ThrowingController::ThrowingController(std::shared_ptr<GameModel> model, HeroView& heroView,
                                       std::shared_ptr<ThrowingSettings> settings)
    : _model(std::move(model)), _heroView(&heroView), _settings(std::move(settings)) {
    Engine::GameObject* layer = Engine::GameObject::Create(LayerName);
    _layer = Engine::Handle<Engine::GameObject>(layer);
    for (CollectableType kind : {CollectableType::Egg, CollectableType::Energy, CollectableType::Key}) {
        std::string path;
        // The mode is read once, here, so the egg template stays fixed for the life of this
        // controller.
        if (kind == CollectableType::Egg && _model->IsVexlingsMode) {
            path = _settings->VexballPrefab.Name;
        } else {
            try {
                path = _settings->GetPrefab(kind).Name;
            } catch (const std::out_of_range&) {
                // A kind skipped here has no pool, so GetPool returns null and Throw leaves before
                // anything is counted.
                LogWarning("No throwable template for " + ToString(kind) + ": it is never thrown.");
                continue;
            }
        }
        _pools.push_back(std::make_unique<Utils::Pool>(path, layer->GetTransform()));
        // The map borrows the pool that the vector owns. Growing the vector moves the owning
        // pointers, not the pools, so these addresses stay valid.
        _poolsByType[kind] = _pools.back().get();
    }
    AddListener(LevelEvents::Restart, this, &ThrowingController::OnRestart);
    AddListener(GatesEvents::GateTriggered, this, &ThrowingController::OnGateTriggered);
}

ThrowingController::~ThrowingController() = default;

void ThrowingController::OnDispose() { StopAllCoroutines(); }

Utils::Pool* ThrowingController::GetPool(CollectableType kind) const {
    auto found = _poolsByType.find(kind);
    return found == _poolsByType.end() ? nullptr : found->second;
}

// A faster hero throws more often: a delay of 0.3 s at a multiplier of 1.5 gives 0.2 s. A
// multiplier that is zero, negative or not finite gives no value, and Throw then does nothing.
std::optional<float> ThrowingController::VolleyInterval(int capacity, int guns) const {
    const float multiplier = _model->HeroSpeedMultiplier;
    const float delay = _settings->GetDelay(capacity, guns);
    if (!(multiplier > 0.0f) || !std::isfinite(multiplier) || !std::isfinite(delay)) return std::nullopt;
    const float interval = delay / multiplier;
    // Two finite numbers can still overflow here when the multiplier is tiny.
    if (!std::isfinite(interval)) return std::nullopt;
    return interval;
}

void ThrowingController::OnGateTriggered(ChargeableGate* const& gate) {
    if (gate) Throw(*gate);
}

// Gathered afresh for each throw, so no gun pointers are kept between gates. Inactive guns are
// included and count toward the delay; Throw passes over them later.
std::vector<GunView*> ThrowingController::Guns() const {
    std::vector<GunView*> guns;
    if (HeroView* hero = _heroView.Get())
        if (GunView* gun = hero->HeroGunView()) guns.push_back(gun);
    for (const MonsterDataPtr& monster : _model->SquadMonsters) {
        auto* view = monster ? dynamic_cast<MonsterView*>(monster->View()) : nullptr;
        MonsterEvolutionView* evolution = view ? view->ActiveView() : nullptr;
        if (!evolution) continue;
        for (GunView* gun : evolution->GunViewsList())
            if (gun) guns.push_back(gun);
    }
    return guns;
}

void ThrowingController::Throw(IThrowTarget& target) {
    const CollectableType kind = target.ThrowableType();
    if (!_model->HasCollectable(kind) || !target.IsNotCharged()) return;
    Utils::Pool* pool = GetPool(kind);
    if (!pool) return;
    const std::vector<GunView*> guns = Guns();
    const float now = Engine::Time::GameTime();
    // Copied before the loop because the loop overwrites the member. With a last shot at 2.0, now
    // 2.5 and an interval of 0.2, three active guns all throw; compared with the member, the
    // second would see a gap of 0 and stay idle.
    const float last = _lastShotTime;
    const std::optional<float> interval = VolleyInterval(target.Capacity(), static_cast<int>(guns.size()));
    if (!interval) return;
    // The landing point is fixed at launch and shared by the whole volley.
    const Engine::Vector3 point = target.TargetPosition();
    for (GunView* gun : guns) {
        if (!(now - last > *interval) || !gun->IsGunActive) continue;
        ThrowableView* throwable = pool->GetInstance();
        if (!throwable) return;
        Engine::Transform& transform = throwable->GetTransform();
        if (Engine::Transform* origin = gun->ProjectileOrigin()) transform.SetPosition(origin->Position());
        transform.LookAt(point);
        StartCoroutine(ThrowRoutine(weak_from_this(), this, kind, &target, Engine::Handle<ThrowableView>(throwable), point, pool));
        gun->PlayRecallAnim();
        gun->PlayGunMuzzleFlashVFX();
        _lastShotTime = now;
    }
}

// The routine can resume after the controller is gone, so life is tested after each wait, before
// self is used again. The view is held by handle for the same reason: an empty handle ends the
// flight.
Engine::Routine ThrowingController::ThrowRoutine(std::weak_ptr<Corvane::Essence::Controller> life, ThrowingController* self,
                                                 CollectableType kind, IThrowTarget* target,
                                                 Engine::Handle<ThrowableView> handle, Engine::Vector3 point, Utils::Pool* pool) {
    // The value shown on landing is the one counted now.
    const int counter = target->UpdateCounter();
    self->DispatchEvent(CollectablesEvents::Thrown, kind);
    if (kind == CollectableType::Egg) self->DispatchEvent(CollectablesEvents::EggThrown);
    // Listeners to the events above may have ended the controller.
    if (life.expired()) co_return;
    Engine::NextFrame first;
    co_await first;
    if (life.expired()) co_return;
    if (ThrowableView* throwable = handle.Get()) throwable->PlayTrail();
    while (true) {
        ThrowableView* throwable = handle.Get();
        if (!throwable) co_return;
        Engine::Transform& transform = throwable->GetTransform();
        const Engine::Vector3 offset = point - transform.Position();
        // This is a squared distance, so the copy has landed within 0.00001 units. Flights end
        // here because the last move below places the copy exactly on the point.
        if (glm::dot(offset, offset) < 1e-10f) {
            throwable->PlayCollectFX();
            throwable->StopTrail();
            self->StartCoroutine(ScaleRoutine(handle, self->_settings->SizeTweenTime));
            // Throws in the air together each show their own number: from a counter of 3 that
            // counts down, two throws hold 2 and 1.
            target->SetCounterValue(counter);
            // The copy stays active through this delay, since giving it back hides it at once and
            // would cut off the effect and the shrinking.
            Engine::WaitForSeconds hide(self->_settings->HideDelay);
            co_await hide;
            if (life.expired()) co_return;
            if (ThrowableView* done = handle.Get()) pool->DisposeInstance(*done);
            co_return;
        }
        const float step = self->_settings->ThrowSpeed * Engine::Time::DeltaTime();
        const float length = glm::length(offset);
        // The last step is cut short so the copy cannot overshoot. At speed 20 and a 0.02 s frame
        // the step is 0.4: a distance of 1.0 shrinks to 0.6, then 0.2, then 0.
        transform.SetPosition(length <= step ? point : transform.Position() + offset / length * step);
        Engine::NextFrame frame;
        co_await frame;
        if (life.expired()) co_return;
    }
}

Engine::Routine ThrowingController::ScaleRoutine(Engine::Handle<ThrowableView> handle, float duration) {
    float elapsed = 0.0f;
    // A duration of 0 skips the loop, so the division never sees it. At 0.15 s of 0.3 s the scale
    // is 0.5.
    while (elapsed < duration) {
        ThrowableView* throwable = handle.Get();
        if (!throwable) co_return;
        throwable->SetLocalScale(1.0f - std::clamp(elapsed / duration, 0.0f, 1.0f));
        Engine::NextFrame frame;
        co_await frame;
        elapsed += Engine::Time::DeltaTime();
    }
    // The loop ends before full progress is applied, so the final zero is set here.
    if (ThrowableView* throwable = handle.Get()) throwable->SetLocalScale(0.0f);
}

// Both steps are needed: a stopped flight can no longer give its copy back, so the pools take back
// the active copies themselves.
void ThrowingController::OnRestart() {
    for (const auto& pool : _pools) pool->Reset();
    StopAllCoroutines();
}

} // namespace Game
