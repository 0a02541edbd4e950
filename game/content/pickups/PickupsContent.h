#pragma once

namespace Game::Content {

// The pickup templates the prefab settings name ("Pickups/Vexball", "Pickups/VexballEgg",
// "Pickups/Energy", "Pickups/Upgrader", "Pickups/Downgrader", "Pickups/Gem", "Pickups/Key",
// "Pickups/HealSphere"), from primitives: a root with a trigger sphere on the default layer,
// an inner part that bobs and spins, and a collect burst.
class PickupsContent {
public:
    static void RegisterAssets();
};

} // namespace Game::Content
