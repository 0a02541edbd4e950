#pragma once

namespace Engine {
class Transform;
}

namespace Game::Content {

// The hazards the prefab settings name, from primitives: the seven moving obstacles
// ("Obstacles/Axe", "Obstacles/Column", "Obstacles/Hammer", "Obstacles/RailColumn",
// "Obstacles/Rotator", "Obstacles/RotatorDouble", "Obstacles/Saw"), the spikes
// ("Obstacles/SpikesSmall", "Obstacles/SpikesMedium", "Obstacles/SpikesLarge"), the brick wall
// ("Obstacles/DamageableWall") and the multiplier wall the walls settings name
// ("Walls/MultiplierWall"). Every hazard collider is a trigger on an object tagged "Obstacle" on
// the default layer; wall bricks are on the "Bricks" layer.
class ObstaclesContent {
public:
    static constexpr const char* MultiplierWallsName = "MultiplierWalls";

    static void RegisterAssets();
    // The root the multiplier walls stand under (WallsView), hidden, under the context's object.
    static void Build(Engine::Transform& contextRoot);
};

} // namespace Game::Content
