#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Triangle mesh data shared by physics (mesh colliders), the camera rig and rendering.
// Indices are 32-bit so large run-time meshes (the city, long roads) need no splitting.
class Mesh {
public:
    std::string Name;
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    std::vector<Color> Colors;
    std::vector<uint32_t> Indices; // triangles, three per face
    Engine::Bounds Bounds;

    size_t TriangleCount() const { return Indices.size() / 3; }
    void Clear();
    // Smooth normals: each vertex gets the normalised sum of its faces' area-weighted normals.
    void RecalculateNormals();
    void RecalculateBounds();
    // Bumped on every change made through the recalculations; renderers re-upload when it moves.
    uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

private:
    uint64_t _version = 0;
};

} // namespace Engine
