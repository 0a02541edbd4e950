/*
 * Declares the controller that holds one shared list per pickup kind and, once initialized, makes
 * a controller for each. The lists may still be empty at that point, because they are read at each
 * level load and not here.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/run/pickups/CollectableKinds.h"
#include "game/shell/data/LevelObjectEnums.h"

#include <memory>
#include <vector>

namespace Game {

// Makes one CollectablesController per pickup kind, in a fixed order: eggs, gems, energy, keys,
// upgraders, downgraders, heal spheres.
class CollectablesRootController : public Corvane::Essence::Controller {
public:
    // The parameters put energies third and keys sixth, which differs from the order in which the
    // controllers are made. Each list has its own element type, so swapping two of them does not
    // compile.
    CollectablesRootController(std::shared_ptr<std::vector<BallView*>> balls, std::shared_ptr<std::vector<GemView*>> gems,
                               std::shared_ptr<std::vector<EnergyView*>> energies,
                               std::shared_ptr<std::vector<UpgraderView*>> upgraders,
                               std::shared_ptr<std::vector<DowngraderView*>> downgraders,
                               std::shared_ptr<std::vector<KeyView*>> keys,
                               std::shared_ptr<std::vector<HealSphereView*>> healSpheres);

protected:
    void OnInitialized() override;

private:
    // The body stands in the .cpp file, so the template can be used only there. View must derive
    // from CollectableView for its pointers to convert.
    template <class View>
    void CreateFor(std::shared_ptr<std::vector<View*>> views, CollectableType type);

    // Shared with whoever fills them: a list must be changed in place, since replacing the vector
    // elsewhere would leave the controllers reading the old one.
    std::shared_ptr<std::vector<BallView*>> _balls;
    std::shared_ptr<std::vector<GemView*>> _gems;
    std::shared_ptr<std::vector<EnergyView*>> _energies;
    std::shared_ptr<std::vector<UpgraderView*>> _upgraders;
    std::shared_ptr<std::vector<DowngraderView*>> _downgraders;
    std::shared_ptr<std::vector<KeyView*>> _keys;
    std::shared_ptr<std::vector<HealSphereView*>> _healSpheres;
};
REFLECT_TYPE(CollectablesRootController, Corvane::Essence::Controller);

} // namespace Game
