/*
 * Builds simple solids and flat shapes as indexed triangle meshes, and recolours or merges
 * existing ones. Round solids describe an outline that Lathe turns around the y axis, while flat
 * faces come from AddQuad or from grids and bands built in place. Triangles are ordered so that (b
 * - a) x (c - a) points out of the visible face, and new code must keep to that. Builders call
 * Finish last, because the bounds depend on every vertex.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Primitives {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// Growing the three arrays together keeps one index valid for all of them. Colors is left empty.
uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.Vertices.push_back(p);
    m.Normals.push_back(n);
    m.Uvs.push_back(uv);
    return static_cast<uint32_t>(m.Vertices.size() - 1);
}

// Adds a triangle wound so that its face points along `outward`; degenerate ones are skipped.
void AddTriangleFacing(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    const auto& v = m.Vertices;
    Vector3 n = glm::cross(v[b] - v[a], v[c] - v[a]);
    // The cross product's length is twice the area, so triangles below 1e-7 by that measure are
    // dropped. This removes the collapsed half of each quad that touches a pole, where a whole
    // ring lies on one point.
    if (glm::dot(n, n) < 1e-14f) return;
    // Callers may pass the corners in either order, as long as outward is on the visible side.
    if (glm::dot(n, outward) < 0.0f) std::swap(b, c);
    m.Indices.insert(m.Indices.end(), {a, b, c});
}

// Quad centred at c spanning c +- u +- v; u x v must point against the face normal so the
// clockwise order (0, 1, 2), (0, 2, 3) faces along it.
void AddQuad(Mesh& m, const Vector3& c, const Vector3& u, const Vector3& v) {
    // The normal comes from v x u, the same order the indices use: u along +x and v along +y give
    // a face towards -z.
    Vector3 n = glm::normalize(glm::cross(v, u));
    uint32_t i0 = AddVertex(m, c - u - v, n, {0, 0});
    AddVertex(m, c - u + v, n, {0, 1});
    AddVertex(m, c + u + v, n, {1, 1});
    AddVertex(m, c + u - v, n, {1, 0});
    m.Indices.insert(m.Indices.end(), {i0, i0 + 1, i0 + 2, i0, i0 + 2, i0 + 3});
}

// One point of the outline that Lathe turns: Radius is the distance from the y axis and V the
// second texture coordinate. The normal must point out of the solid, as Lathe derives the winding
// from it, but it need not have unit length.
struct ProfilePoint {
    float Radius;
    float Y;
    float NormalRadial; // normal in the (radial, y) plane
    float NormalY;
    float V;
};

// Turns a profile around the y axis: one ring of segments + 1 vertices per profile point
// (the seam is doubled for the uvs), quads between consecutive rings.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    // Starting from the current vertex count lets several Lathe calls build one mesh, as the
    // cylinder and the cone do.
    uint32_t base = static_cast<uint32_t>(m.Vertices.size());
    uint32_t ring = static_cast<uint32_t>(segments + 1);
    for (auto& p : profile) {
        for (int j = 0; j <= segments; ++j) {
            float u = static_cast<float>(j) / segments;
            float phi = u * 2.0f * Pi;
            float cs = std::cos(phi), sn = std::sin(phi);
            Vector3 n(p.NormalRadial * cs, p.NormalY, p.NormalRadial * sn);
            float len = glm::length(n);
            AddVertex(m, {p.Radius * cs, p.Y, p.Radius * sn}, len > 0 ? n / len : Vectors::Up, {u, p.V});
        }
    }
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // a and b are neighbours on one ring, c and d the same pair on the next. With base 0,
            // 3 segments (rings of 4), k = 1 and j = 2, they are 6, 7, 10 and 11.
            uint32_t a = base + static_cast<uint32_t>(k) * ring + j, b = a + 1, c = a + ring, d = c + 1;
            // The summed normals tell which side is out, so a profile may run up or down.
            Vector3 out = m.Normals[a] + m.Normals[b] + m.Normals[c] + m.Normals[d];
            AddTriangleFacing(m, a, b, d, out);
            AddTriangleFacing(m, a, d, c, out);
        }
    }
}

void Finish(Mesh& m, const char* name) {
    m.Name = name;
    m.RecalculateBounds();
}

} // namespace

// Each face gets four vertices of its own, so the edges stay hard. For a size of (2, 4, 6), the
// top lies at y = 2 and spans x from -1 to 1 and z from -3 to 3.
Mesh Box(const Vector3& size) {
    Mesh m;
    Vector3 h = size * 0.5f;
    Vector3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
    AddQuad(m, y, x, z);   // top
    AddQuad(m, -y, z, x);  // bottom
    AddQuad(m, x, z, y);   // right
    AddQuad(m, -x, y, z);  // left
    AddQuad(m, z, y, x);   // front (+z)
    AddQuad(m, -z, x, y);  // back (-z)
    Finish(m, "Box");
    return m;
}

Mesh Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float theta = Pi * i / rings;
        float s = std::sin(theta), c = std::cos(theta);
        // The float sine of pi is not exactly zero. Forcing it closes the pole to a single point,
        // so its empty triangles are dropped.
        if (i == 0 || i == rings) s = 0.0f;
        profile.push_back({radius * s, radius * c, s, c, 1.0f - static_cast<float>(i) / rings});
    }
    Mesh m;
    Lathe(m, profile, segments);
    Finish(m, "Sphere");
    return m;
}

Mesh Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // The height includes both caps, so it cannot be less than the diameter: radius 1 with height
    // 1 becomes height 2, a sphere.
    height = std::max(height, 2.0f * radius);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5.
    float half = height * 0.5f - radius;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capRings; ++i) { // top hemisphere, pole to equator
        float theta = 0.5f * Pi * i / capRings;
        float s = i == 0 ? 0.0f : std::sin(theta), c = std::cos(theta);
        float y = half + radius * c;
        // V follows the height, so the texture runs evenly from cap to cap: with radius 0.5 and
        // height 2, the pole gets 1 and the upper equator 0.75.
        profile.push_back({radius * s, y, s, c, 0.5f + y / height});
    }
    // The equator is added again at -half, and the quads between the two equators form the
    // straight side. When half is 0 they coincide and those triangles are dropped.
    for (int i = 0; i <= capRings; ++i) { // bottom hemisphere, equator to pole
        float theta = 0.5f * Pi + 0.5f * Pi * i / capRings;
        float s = i == capRings ? 0.0f : std::sin(theta), c = std::cos(theta);
        float y = -half + radius * c;
        profile.push_back({radius * s, y, s, c, 0.5f + y / height});
    }
    Mesh m;
    Lathe(m, profile, segments);
    Finish(m, "Capsule");
    return m;
}

Mesh Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    Mesh m;
    // Side and caps are turned separately, so the rim has one set of vertices per surface and
    // shading does not blend around the edge.
    Lathe(m, {{radius, h, 1, 0, 1}, {radius, -h, 1, 0, 0}}, segments);
    Lathe(m, {{0, h, 0, 1, 0}, {radius, h, 0, 1, 1}}, segments);
    Lathe(m, {{radius, -h, 0, -1, 1}, {0, -h, 0, -1, 0}}, segments);
    Finish(m, "Cylinder");
    return m;
}

Mesh Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float len = std::sqrt(height * height + radius * radius);
    // The side normal is perpendicular to the slope: radius 3 and height 4 give length 5 and a
    // normal of 0.8 outward and 0.6 up.
    float nr = len > 0 ? height / len : 1.0f, ny = len > 0 ? radius / len : 0.0f;
    Mesh m;
    // The base lies at y = 0 and the tip at y = height, unlike the cylinder, which is centred. The
    // tip keeps one vertex per segment, so each has its own normal.
    Lathe(m, {{0, height, nr, ny, 1}, {radius, 0, nr, ny, 0}}, segments);
    Lathe(m, {{radius, 0, 0, -1, 1}, {0, 0, 0, -1, 0}}, segments);
    Finish(m, "Cone");
    return m;
}

Mesh Plane(float width, float depth, int xSegments, int zSegments) {
    xSegments = std::max(xSegments, 1);
    zSegments = std::max(zSegments, 1);
    Mesh m;
    for (int iz = 0; iz <= zSegments; ++iz) {
        for (int ix = 0; ix <= xSegments; ++ix) {
            float u = static_cast<float>(ix) / xSegments, v = static_cast<float>(iz) / zSegments;
            AddVertex(m, {(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vectors::Up, {u, v});
        }
    }
    // Vertices are stored row by row along x. With 2 segments in x a row holds 3, so the cell at
    // (1, 1) has corners 4, 5, 7 and 8.
    uint32_t row = static_cast<uint32_t>(xSegments + 1);
    for (uint32_t iz = 0; iz < static_cast<uint32_t>(zSegments); ++iz) {
        for (uint32_t ix = 0; ix < static_cast<uint32_t>(xSegments); ++ix) {
            uint32_t a = iz * row + ix, b = a + 1, c = a + row, d = c + 1;
            // (a, c, d) runs -x-z, -x+z, +x+z: clockwise seen from above.
            m.Indices.insert(m.Indices.end(), {a, c, d, a, d, b});
        }
    }
    Finish(m, "Plane");
    return m;
}

Mesh Quad(float width, float height) {
    Mesh m;
    // The single face looks along -z; there is no back face.
    AddQuad(m, Vectors::Zero, {width * 0.5f, 0, 0}, {0, height * 0.5f, 0});
    Finish(m, "Quad");
    return m;
}

Mesh Ring(float innerRadius, float outerRadius, float startDegrees, float sweepDegrees, int segments, float thickness) {
    segments = std::max(segments, 1);
    sweepDegrees = std::clamp(sweepDegrees, -360.0f, 360.0f);
    if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
    // A full turn has no open ends, so it gets no end caps below.
    bool full = std::abs(sweepDegrees) >= 360.0f - 1e-4f;
    float start = glm::radians(startDegrees), sweep = glm::radians(sweepDegrees);
    auto dir = [&](int j) {
        // Angles run from +x towards +y, and a negative sweep goes the other way. Start 0, sweep
        // 90 and 2 segments put j = 1 at 45 degrees.
        float a = start + sweep * static_cast<float>(j) / segments;
        return Vector3(std::cos(a), std::sin(a), 0.0f);
    };
    Mesh m;
    // A flat band (both rims) at depth z whose face points along normal z.
    auto band = [&](float z, float nz) {
        uint32_t base = static_cast<uint32_t>(m.Vertices.size());
        for (int j = 0; j <= segments; ++j) {
            Vector3 d = dir(j);
            float u = static_cast<float>(j) / segments;
            AddVertex(m, d * innerRadius + Vector3(0, 0, z), {0, 0, nz}, {u, 0});
            AddVertex(m, d * outerRadius + Vector3(0, 0, z), {0, 0, nz}, {u, 1});
        }
        for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
            // Inner and outer vertices alternate, so a and b are one spoke and c and d the next.
            uint32_t a = base + 2 * j, b = a + 1, c = a + 2, d = a + 3;
            AddTriangleFacing(m, a, b, d, {0, 0, nz});
            AddTriangleFacing(m, a, d, c, {0, 0, nz});
        }
    };
    float h = thickness * 0.5f;
    // The face towards -z is built for every ring; with zero thickness it is the only one, visible
    // from one side like Quad.
    band(-h, -1.0f);
    if (thickness > 0.0f) {
        band(h, 1.0f);
        // Outer and inner walls: radial normals, outward on the outer rim, inward on the inner.
        for (int side = 0; side < 2; ++side) {
            // With an inner radius of 0 the inner wall shrinks to a line and its triangles are
            // dropped.
            float r = side == 0 ? outerRadius : innerRadius;
            float s = side == 0 ? 1.0f : -1.0f;
            uint32_t base = static_cast<uint32_t>(m.Vertices.size());
            for (int j = 0; j <= segments; ++j) {
                Vector3 d = dir(j);
                float u = static_cast<float>(j) / segments;
                AddVertex(m, d * r + Vector3(0, 0, -h), d * s, {u, 0});
                AddVertex(m, d * r + Vector3(0, 0, h), d * s, {u, 1});
            }
            for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
                uint32_t a = base + 2 * j, b = a + 1, c = a + 2, d = a + 3;
                Vector3 out = (m.Normals[a] + m.Normals[c]) * 0.5f;
                AddTriangleFacing(m, a, b, d, out);
                AddTriangleFacing(m, a, d, c, out);
            }
        }
        if (!full) {
            for (int end = 0; end < 2; ++end) {
                Vector3 d = dir(end == 0 ? 0 : segments);
                // The cap faces away from the arc: against the sweep at the start, along it at the end.
                Vector3 tangent(-d.y, d.x, 0.0f);
                // The tangent points towards growing angles. For start 0 and sweep 90, the first
                // cap sits on +x with its normal along -y; a negative sweep flips both caps.
                Vector3 n = tangent * ((end == 0) == (sweep > 0) ? -1.0f : 1.0f);
                uint32_t a = AddVertex(m, d * innerRadius + Vector3(0, 0, -h), n, {0, 0});
                uint32_t b = AddVertex(m, d * outerRadius + Vector3(0, 0, -h), n, {1, 0});
                uint32_t c = AddVertex(m, d * outerRadius + Vector3(0, 0, h), n, {1, 1});
                uint32_t e = AddVertex(m, d * innerRadius + Vector3(0, 0, h), n, {0, 1});
                AddTriangleFacing(m, a, b, c, n);
                AddTriangleFacing(m, a, c, e, n);
            }
        }
    }
    Finish(m, "Ring");
    return m;
}

void Colorize(Mesh& mesh, const Color& color) {
    // Replaces earlier colours and gives one entry per vertex, the length Append expects.
    mesh.Colors.assign(mesh.Vertices.size(), color);
    mesh.MarkChanged();
}

void Append(Mesh& into, const Mesh& part, const Matrix4x4& transform) {
    // Taken before anything is added, since it shifts the part's indices: after 24 existing
    // vertices, index 5 becomes 29. The part must be a different mesh from into, because the loop
    // reads its size while into grows.
    uint32_t base = static_cast<uint32_t>(into.Vertices.size());
    bool colors = !into.Colors.empty() || !part.Colors.empty();
    // Gaps in the target are filled first; otherwise the part's values would land on older
    // vertices. If neither mesh has colours, the array stays empty.
    if (colors && into.Colors.size() < into.Vertices.size()) into.Colors.resize(into.Vertices.size(), Color::White());
    if (into.Normals.size() < into.Vertices.size()) into.Normals.resize(into.Vertices.size(), Vectors::Up);
    if (into.Uvs.size() < into.Vertices.size()) into.Uvs.resize(into.Vertices.size(), Vector2(0.0f));
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (1, 1, 0) into (0.5, 1, 0), which is then normalised.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < part.Vertices.size(); ++i) {
        into.Vertices.push_back(Vector3(transform * Vector4(part.Vertices[i], 1.0f)));
        Vector3 n = i < part.Normals.size() ? normalMatrix * part.Normals[i] : Vectors::Up;
        float len = glm::length(n);
        into.Normals.push_back(len > 0 ? n / len : Vectors::Up);
        into.Uvs.push_back(i < part.Uvs.size() ? part.Uvs[i] : Vector2(0.0f));
        if (colors) into.Colors.push_back(i < part.Colors.size() ? part.Colors[i] : Color::White());
    }
    for (auto index : part.Indices) into.Indices.push_back(base + index);
    into.RecalculateBounds();
}

} // namespace Engine::Primitives
