/*
 * Turns seven typed pickup lists into seven controllers that all work on the common base view.
 * Each list is wrapped in a CollectablesSource whose function copies the list when called, so
 * pickups added after start-up are still seen at the next load.
 */
#include "game/run/pickups/CollectablesRootController.h"

#include "engine/reflect/AnyRef.h"
#include "game/run/pickups/CollectablesController.h"

#include <utility>

namespace Game {

CollectablesRootController::CollectablesRootController(
    std::shared_ptr<std::vector<BallView*>> balls, std::shared_ptr<std::vector<GemView*>> gems,
    std::shared_ptr<std::vector<EnergyView*>> energies, std::shared_ptr<std::vector<UpgraderView*>> upgraders,
    std::shared_ptr<std::vector<DowngraderView*>> downgraders, std::shared_ptr<std::vector<KeyView*>> keys,
    std::shared_ptr<std::vector<HealSphereView*>> healSpheres)
    : _balls(std::move(balls)), _gems(std::move(gems)), _energies(std::move(energies)), _upgraders(std::move(upgraders)),
      _downgraders(std::move(downgraders)), _keys(std::move(keys)), _healSpheres(std::move(healSpheres)) {}

template <class View>
void CollectablesRootController::CreateFor(std::shared_ptr<std::vector<View*>> views, CollectableType type) {
    auto list = std::make_shared<CollectablesSource>();
    list->Type = type;
    // Captures the shared pointer and not the contents, which keeps the list alive and reads it
    // afresh at each call. A null list adds nothing, and the insert converts each pointer to its
    // CollectableView base.
    list->Items = [views](std::vector<CollectableView*>& into) {
        if (!views) return;
        into.insert(into.end(), views->begin(), views->end());
    };
    // Only the source is handed over here; the settings and the road service that the constructor
    // also takes are not among these arguments.
    CreateController<CollectablesController>(Engine::AnyRefs{Engine::AnyRef(list)});
}

// A new kind needs its own call here, or its pickups get no controller and nothing answers their
// contacts.
void CollectablesRootController::OnInitialized() {
    CreateFor(_balls, CollectableType::Egg);
    CreateFor(_gems, CollectableType::Gem);
    CreateFor(_energies, CollectableType::Energy);
    CreateFor(_keys, CollectableType::Key);
    CreateFor(_upgraders, CollectableType::Upgrader);
    CreateFor(_downgraders, CollectableType::Downgrader);
    CreateFor(_healSpheres, CollectableType::HealSphere);
}

} // namespace Game
