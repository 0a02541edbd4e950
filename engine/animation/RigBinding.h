#pragma once

#include "engine/animation/ClipMixer.h"
#include "engine/scene/Object.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Transform;

// Finds the parts a pose names below a root transform and writes the pose to them. Parts are
// looked up once and kept as weak handles; a missing or destroyed part is looked up again on
// the next write and skipped while it cannot be found.
class RigBinding {
public:
    void Apply(Transform& root, const std::vector<PartPose>& pose);
    void Clear() { _parts.clear(); }

private:
    Transform* Resolve(Transform& root, const std::string& path);
    std::unordered_map<std::string, Handle<Transform>> _parts;
};

} // namespace Engine
