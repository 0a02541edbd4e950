/*
 * Squares the rig to the world axes on waking; later rotations go to the inner transform, or
 * nowhere without one.
 */
#include "game/run/scenery/SunView.h"

#include "engine/scene/Transform.h"

namespace Game {

void SunView::Awake() { GetTransform().SetRotation(Engine::IdentityRotation()); }

void SunView::SetLocalRotation(const Engine::Quaternion& rotation) {
    if (Engine::Transform* inner = _innerTransform.Get()) inner->SetLocalRotation(rotation);
}

} // namespace Game
