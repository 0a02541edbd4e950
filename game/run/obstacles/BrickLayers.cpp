/*
 * Names the brick layer, then ignores its collisions with each of the 32 layers except itself.
 */
#include "game/run/obstacles/BrickLayers.h"

#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"

namespace Game {

void BrickLayers::Configure() {
    Engine::LayerMask::SetLayerName(Bricks, BricksName);
    for (int layer = 0; layer < 32; ++layer) Engine::Physics::IgnoreLayerCollision(Bricks, layer, layer != Bricks);
}

} // namespace Game
