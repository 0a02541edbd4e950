/*
 * Empties a mesh or rebuilds its normals and bounds from the vertex and index lists. Each function
 * ends in MarkChanged, so the version moves even when the result is the same.
 */
#include "engine/math/Mesh.h"

namespace Engine {

void Mesh::Clear() {
    Vertices.clear();
    Normals.clear();
    Uvs.clear();
    Colors.clear();
    Indices.clear();
    Bounds = {};
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    Normals.assign(Vertices.size(), Vector3(0.0f));
    // Testing i + 2 leaves out an incomplete last triple: 7 indices give two faces.
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        uint32_t a = Indices[i], b = Indices[i + 1], c = Indices[i + 2];
        if (a >= Vertices.size() || b >= Vertices.size() || c >= Vertices.size()) continue;
        // Clockwise winding seen from the front, as in a left-handed engine.
        Vector3 n = glm::cross(Vertices[b] - Vertices[a], Vertices[c] - Vertices[a]);
        Normals[a] += n;
        Normals[b] += n;
        Normals[c] += n;
    }
    for (auto& n : Normals) {
        float len = glm::length(n);
        // A vertex without faces, or with only degenerate ones, has no direction to normalise and
        // gets up instead.
        n = len > 1e-12f ? n / len : Vector3(0.0f, 1.0f, 0.0f);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (Vertices.empty()) {
        Bounds = {};
    } else {
        Vector3 lo = Vertices[0], hi = Vertices[0];
        for (auto& v : Vertices) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
        }
        Bounds.SetMinMax(lo, hi);
    }
    MarkChanged();
}

} // namespace Engine
