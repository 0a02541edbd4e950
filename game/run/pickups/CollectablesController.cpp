/*
 * Runs the pickups of one kind through a level. Loading copies the live list, resets and aligns
 * each view, measures its distance along the road and listens for its contact; Update then
 * animates the inner parts from those measurements. A contact starts the shrinking and the delayed
 * hiding and sends the events, while a restart brings the same views back without measuring again.
 * Clearing drops the listeners and the raw pointers together.
 */
#include "game/run/pickups/CollectablesController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/animation/Tweener.h"
#include "framework/extensions/CorvaneMath.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <utility>

namespace Game {

using Events::CollectablesEvents;
using Events::LevelEvents;

CollectablesController::CollectablesController(std::shared_ptr<CollectablesSource> list, std::shared_ptr<CollectablesSettings> settings,
                                               std::shared_ptr<RoadService> roadService)
    : _items(list ? list->Items : nullptr), _type(list ? list->Type : CollectableType::Unknown), _settings(std::move(settings)), _roadService(std::move(roadService)) {
    // The settings are used at once and must not be null, whereas a null list only leaves the
    // controller without pickups. A kind without a preset is still collected, but Update does not
    // animate it.
    _animationPreset = _settings->GetPreset(_type);
    AddListener(LevelEvents::Restart, this, &CollectablesController::Reset);
    AddListener(LevelEvents::Loaded, this, &CollectablesController::OnLevelLoaded);
    AddListener(LevelEvents::Clear, this, &CollectablesController::OnLevelClear);
}

// The views hold handlers bound to this controller, so they are removed before it goes. Running
// this again after OnDispose does no harm, as the lists are empty by then.
CollectablesController::~CollectablesController() { OnLevelClear(); }

void CollectablesController::OnDispose() { OnLevelClear(); }

void CollectablesController::OnLevelLoaded() {
    _animationData.clear();
    _current.clear();
    if (_items) _items(_current);
    // Comes before the measuring, so the projection is taken from an inner part at its rest height
    // and not from one left in mid-bob.
    Reset();
    _animationData.reserve(_current.size());
    for (CollectableView* item : _current) {
        Engine::Transform& inner = item->LocalTransform();
        const SplineProjectionData projection = _roadService->GetProjectionData(inner.Position());
        Engine::Transform& root = item->GetTransform();
        Engine::Vector3 angles = root.LocalEulerAngles();
        // Only the turn about y follows the road; x and z keep the angles the pickup was placed
        // with.
        angles.y = projection.Rotation;
        root.SetLocalEulerAngles(angles);
        _animationData.emplace_back(inner, projection.Distance);
        // A signal keeps one copy of a handler: a second load adds nothing.
        item->Triggered.AddListener(this, &CollectablesController::OnItemTriggered);
        // The list is not emptied at a load, so views from an earlier load stay in it until the
        // next clearing.
        _listened.emplace_back(item);
    }
}

void CollectablesController::Update(float) {
    if (!_animationPreset) return;
    const CollectablesAnimationPreset& preset = *_animationPreset;
    const float t = Engine::Time::GameTime();
    const float spin = Engine::Time::DeltaTime() * preset.RotationSpeed;
    for (const ItemAnimationData& data : _animationData) {
        Engine::Vector3 position = data.Transform->LocalPosition();
        // The distance shifts the wave in time, so pickups along the road bob one after another.
        // With a DistanceFactor of 0.1, a pickup 10 units further on runs 1 second ahead. The
        // height is computed afresh from the game time and does not drift, while the spin below
        // adds up frame by frame.
        position.y = Corvane::Utils::CorvaneMath::FastSin(preset.MovingSpeedY * (t + data.Distance * preset.DistanceFactor)) *
                     preset.MovingAmplitudeY;
        data.Transform->SetLocalPosition(position);
        if (preset.RotationSpeed != 0.0f) {
            Engine::Vector3 angles = data.Transform->LocalEulerAngles();
            angles.y += spin;
            data.Transform->SetLocalEulerAngles(angles);
        }
    }
}

void CollectablesController::OnItemTriggered(const CollectableView& taken) {
    // The signal hands the view itself; the controller acts on it.
    CollectableView& item = const_cast<CollectableView&>(taken);
    // The shrinking and the hiding finish later, when the view may be gone, so they hold a handle
    // and check it instead of keeping the reference.
    Engine::Handle<CollectableView> handle(&item);
    StartCoroutine(Corvane::Animation::Tweener::TweenValue(1.0f, 0.0f, _settings->SizeTweenTime, [handle](float scale) {
        if (CollectableView* view = handle.Get()) view->SetLocalScale(scale);
    }));
    DelayedCall(_settings->HideDelay, [handle] {
        if (CollectableView* view = handle.Get()) view->GetGameObject().SetActive(false);
    });
    item.PlayCollectFX();
    // Done within the signal call, so that a second contact in the same step finds the collider
    // off and is ignored.
    item.DisableCollider();
    // Sent for each kind; eggs, gems and keys follow it with an event of their own.
    DispatchEvent(CollectablesEvents::Received, _type);
    switch (_type) {
    case CollectableType::Egg: DispatchEvent(CollectablesEvents::EggCollected); break;
    case CollectableType::Gem: DispatchEvent(CollectablesEvents::GemCollected); break;
    case CollectableType::Key: DispatchEvent(CollectablesEvents::KeyCollected); break;
    default: break;
    }
}

void CollectablesController::Reset() {
    // Stops the running routines first, or a shrink still under way would overwrite the scale that
    // ResetView restores.
    StopAllCoroutines();
    for (CollectableView* item : _current) item->ResetView();
}

void CollectablesController::OnLevelClear() {
    for (const Engine::Handle<CollectableView>& handle : _listened) {
        // The handle is checked because a view may have been destroyed before the clearing.
        if (CollectableView* view = handle.Get()) view->Triggered.Clear();
    }
    _listened.clear();
    _current.clear();
    // These entries point straight at transforms, so they must not outlast the level's objects;
    // once they are gone, Update has nothing to touch.
    _animationData.clear();
}

} // namespace Game
