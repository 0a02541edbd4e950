/*
 * Writes the position, rotation and scale a pose gives for each part, leaving absent values alone.
 * Transforms are cached by path without the root, so call Clear before switching to another root.
 */
#include "engine/animation/RigBinding.h"

#include "engine/scene/Transform.h"

namespace Engine {

Transform* RigBinding::Resolve(Transform& root, const std::string& path) {
    Handle<Transform>& handle = _parts[path];
    if (Transform* t = handle.Get()) return t;
    Transform* found = path.empty() ? &root : root.Find(path);
    handle = Handle<Transform>(found);
    return found;
}

void RigBinding::Apply(Transform& root, const std::vector<PartPose>& pose) {
    for (const PartPose& part : pose) {
        // Tested before Resolve, so an empty entry costs no lookup.
        if (!part.Position && !part.Rotation && !part.Scale) continue;
        Transform* t = Resolve(root, part.Part);
        if (!t) continue;
        if (part.Position) t->SetLocalPosition(*part.Position);
        if (part.Rotation) t->SetLocalRotation(*part.Rotation);
        if (part.Scale) t->SetLocalScale(*part.Scale);
    }
}

} // namespace Engine
