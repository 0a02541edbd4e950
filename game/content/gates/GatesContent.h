#pragma once

namespace Game::Content {

// The gate templates the prefab settings name ("Gates/MonsterGate", "Gates/EvoGate",
// "Gates/ChestGate", "Gates/GunGate", "Gates/HealGate") and the materials the gate settings name
// ("materials/Gates/..."), from primitives: each gate's root carries the trigger box that bullets
// and the hero enter, its counter label with the inline icons and its charge effect.
class GatesContent {
public:
    static void RegisterAssets();
};

} // namespace Game::Content
