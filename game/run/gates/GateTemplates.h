#pragma once

#include "engine/scene/GameObject.h"
#include "game/run/gates/ChestGateView.h"
#include "game/run/gates/EvoGateView.h"
#include "game/run/gates/GunGateView.h"
#include "game/run/gates/HealGateView.h"
#include "game/run/gates/MonsterGateView.h"

#include <memory>
#include <vector>

namespace Game {

class ObjectsFactory;
class PrefabsSettings;

// The lists the container hands out for each gate kind; what the factory makes is what their
// controllers walk.
struct GateLists {
    std::shared_ptr<std::vector<MonsterGateView*>> MonsterGates;
    std::shared_ptr<std::vector<EvoGateView*>> EvoGates;
    std::shared_ptr<std::vector<ChestGateView*>> ChestGates;
    std::shared_ptr<std::vector<GunGateView*>> GunGates;
    std::shared_ptr<std::vector<HealGateView*>> HealGates;
};

// Registers a factory per gate kind with the objects factory, all under the "Gates" layer.
// Returns the loaded templates, which must outlive the factory's use of them. A template that is
// missing or lacks its view is an error naming it (std::runtime_error).
std::vector<std::shared_ptr<Engine::GameObject>> RegisterGateTemplates(ObjectsFactory& factory, const PrefabsSettings& prefabs,
                                                                       const GateLists& lists);

} // namespace Game
