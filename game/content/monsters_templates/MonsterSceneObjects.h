#pragma once

namespace Engine {
class Transform;
}

namespace Game {

// The monster objects of the game scene, under the context: the content registrar, the root the
// enemy team stands under (MonstersBadView) and the finish boss's rig (BossView: BigYellow's large
// evolution with a few ragdoll bodies), inactive, since nothing in play shows it.
void BuildMonsterSceneObjects(Engine::Transform& contextRoot);

// The boss rig by itself, under the parent, inactive.
void BuildBossRig(Engine::Transform& parent);

} // namespace Game
