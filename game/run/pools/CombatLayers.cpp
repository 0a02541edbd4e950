/*
 * Registers the layer names that Bullet looks up and sets which sides collide, so it must run
 * before a bullet is given its look.
 */
#include "game/run/pools/CombatLayers.h"

#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"

namespace Game {

void CombatLayers::Configure() {
    Engine::LayerMask::SetLayerName(GoodMonsters, GoodMonstersName);
    Engine::LayerMask::SetLayerName(BadMonsters, BadMonstersName);
    Engine::Physics::IgnoreLayerCollision(GoodMonsters, GoodMonsters, true);
    Engine::Physics::IgnoreLayerCollision(BadMonsters, BadMonsters, true);
    // False means the pair is not ignored, so the two sides do hit each other.
    Engine::Physics::IgnoreLayerCollision(GoodMonsters, BadMonsters, false);
}

} // namespace Game
