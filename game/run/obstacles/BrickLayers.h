#pragma once

namespace Game {

// The physics layer of wall bricks and the floor they land on: bricks meet only each other and
// that floor, so a burst wall never pushes the hero, the squad or a bullet, and the hero's
// trigger never hears the bricks.
class BrickLayers {
public:
    static constexpr int Bricks = 10;
    static constexpr const char* BricksName = "Bricks";

    // Names the layer and sets its pairs; repeating it changes nothing.
    static void Configure();
};

} // namespace Game
