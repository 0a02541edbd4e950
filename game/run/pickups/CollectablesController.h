#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/run/pickups/CollectableView.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/CollectablesSettings.h"

#include <functional>
#include <memory>
#include <vector>

namespace Game {

// The pickups of one kind, as the root hands them to their controller. Unlike the snapshot of
// CollectablesList, Items copies the live list the objects factory fills into the given one, so
// each load sees that load's pickups (the controllers are made at start-up, before any level).
struct CollectablesSource {
    std::function<void(std::vector<CollectableView*>&)> Items;
    CollectableType Type = CollectableType::Unknown;
};
REFLECT_TYPE(CollectablesSource);

// One kind of pickup: aligns each to the road at the load, bobs and spins them every frame, and
// turns a contact into CollectablesEvents.Received (and the kind's own event).
class CollectablesController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    // The inner part of a pickup and its distance along the road, measured at the load.
    class ItemAnimationData {
    public:
        ItemAnimationData(Engine::Transform& transform, float distance) : Transform(&transform), Distance(distance) {}
        Engine::Transform* Transform;
        float Distance;
    };

    CollectablesController(std::shared_ptr<CollectablesSource> list, std::shared_ptr<CollectablesSettings> settings,
                           std::shared_ptr<RoadService> roadService);
    ~CollectablesController() override;

    CollectableType Type() const { return _type; }
    const std::vector<ItemAnimationData>& AnimationData() const { return _animationData; }
    const std::vector<CollectableView*>& Items() const { return _current; }

    void Update(float deltaTime) override;

protected:
    void OnDispose() override;

private:
    void OnLevelLoaded();
    void OnLevelClear();
    void Reset();
    void OnItemTriggered(const CollectableView& item);

    std::function<void(std::vector<CollectableView*>&)> _items;
    // The pickups of the loaded level (taken from _items at each load, dropped at the clearing).
    std::vector<CollectableView*> _current;
    CollectableType _type;
    std::shared_ptr<CollectablesSettings> _settings;
    std::shared_ptr<RoadService> _roadService;
    std::vector<ItemAnimationData> _animationData;
    const CollectablesAnimationPreset* _animationPreset = nullptr;
    // The pickups listened to, so the clearing reaches each even after the list changed.
    std::vector<Engine::Handle<CollectableView>> _listened;
};
REFLECT_TYPE(CollectablesController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
