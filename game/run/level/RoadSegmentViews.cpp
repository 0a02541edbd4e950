/*
 * Remaps the start pad's renderer on cloning and moves an endless road block forward once the hero
 * has left it.
 */
#include "game/run/level/RoadSegmentViews.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/data/PopupType.h"

namespace Game {

void RoadStartSegmentView::OnCloned(const Engine::CloneMap& map) { _meshRenderer = map.Remap(_meshRenderer); }

void InfiniteRoadSegmentView::OnTriggerExit(Engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(Tags::Hero)) return;
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 position = transform.LocalPosition();
    // The leap is 15 * 4 = 60, so a block at z 4 lands on 64, one length past the block at 60.
    position.z += LeapDistance;
    transform.SetLocalPosition(position);
}

} // namespace Game
