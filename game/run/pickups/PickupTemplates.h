#pragma once

#include "engine/scene/GameObject.h"
#include "game/run/pickups/CollectableKinds.h"

#include <memory>
#include <vector>

namespace Game {

class ObjectsFactory;
class PrefabsSettings;

// The lists the container hands out for each pickup kind; what the factory makes is what their
// controllers walk.
struct PickupLists {
    std::shared_ptr<std::vector<BallView*>> Balls;
    std::shared_ptr<std::vector<GemView*>> Gems;
    std::shared_ptr<std::vector<EnergyView*>> Energies;
    std::shared_ptr<std::vector<KeyView*>> Keys;
    std::shared_ptr<std::vector<UpgraderView*>> Upgraders;
    std::shared_ptr<std::vector<DowngraderView*>> Downgraders;
    std::shared_ptr<std::vector<HealSphereView*>> HealSpheres;
};

// Registers a factory per pickup kind with the objects factory: eggs under "Balls", gems under
// "Gems", keys under "Keys", the rest under "Balls". The egg is the "VexballEgg" template. Returns
// the loaded templates, which must outlive the factory's use of them. A template that is missing
// or lacks its view is an error naming it (std::runtime_error).
std::vector<std::shared_ptr<Engine::GameObject>> RegisterPickupTemplates(ObjectsFactory& factory,
                                                                         const PrefabsSettings& prefabs,
                                                                         const PickupLists& lists);

} // namespace Game
