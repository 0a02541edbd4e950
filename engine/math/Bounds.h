/*
 * Keeps a box as centre and half extents and works out its corners on demand; edits made through
 * corners pass through SetMinMax. Contains and Intersects count touching faces as hits.
 */
#pragma once

#include "engine/math/Vector.h"

#include <algorithm>

namespace Engine {

// Axis-aligned box by centre and half extents.
struct Bounds {
    Vector3 Center{0.0f};
    Vector3 Extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : Center(center), Extents(size * 0.5f) {}

    Vector3 Size() const { return Extents * 2.0f; }
    Vector3 Min() const { return Center - Extents; }
    Vector3 Max() const { return Center + Extents; }

    // Extents comes first because Center is built from it: x from 2 to 6 gives extent 2 and centre
    // 4.
    void SetMinMax(const Vector3& min, const Vector3& max) {
        Extents = (max - min) * 0.5f;
        Center = min + Extents;
    }
    // A default box already holds the origin, so adding (4, 0, 0) gives centre x 2.
    void Encapsulate(const Vector3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }
    bool Contains(const Vector3& point) const {
        Vector3 lo = Min(), hi = Max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

} // namespace Engine
