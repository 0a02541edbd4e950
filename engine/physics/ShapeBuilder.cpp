/*
 * Turns a ShapeSpec and an object scale into a Bullet collision shape. BuildShape computes the
 * offset, then picks the builder by kind: primitives get sizes made positive before construction,
 * while meshes go to BuildMesh, which fills the result itself or leaves its shape empty. A concave
 * result also carries the triangle data its shape points into, so the two must live and die
 * together.
 */
#include "engine/physics/ShapeBuilder.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float MinExtent = 1e-4f;
constexpr float DefaultMargin = 0.04f;

// Drops the sign and enforces the minimum: -2 becomes 2, and 0 becomes 0.0001.
float Positive(float v) { return std::max(std::abs(v), MinExtent); }

std::unique_ptr<btCollisionShape> MakeBox(const Vector3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    // The box margin lies inside the extents; keep it smaller than the thinnest side.
    float thinnest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    // For half extents 1, 1 and 0.02 the margin is 0.01; from a thinnest side of 0.08 upwards it
    // is the default 0.04.
    box->setMargin(std::min(DefaultMargin, thinnest * 0.5f));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int direction) {
    // Height includes both round caps, while Bullet wants only the part between them: height 2
    // with radius 0.5 leaves 1. A height below the diameter leaves 0, which makes a sphere.
    float cylinder = std::max(height - 2.0f * radius, 0.0f);
    switch (direction) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    default: return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

void BuildMesh(const ShapeSpec& shapeSpec, const Vector3& scale, BuiltShape& out) {
    const Mesh* mesh = shapeSpec.MeshData.get();
    if (!mesh || mesh->Vertices.empty()) {
        Log::Warning("[MeshCollider] no mesh to collide with; the collider is ignored");
        return;
    }
    if (shapeSpec.Convex) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false skips the bounds update per point; recalcLocalAabb does it once after the
        // loop, and must follow the last point.
        for (const Vector3& v : mesh->Vertices) hull->addPoint(ToBullet(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(DefaultMargin);
        out.Shape = std::move(hull);
        return;
    }
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const size_t count = mesh->Vertices.size();
    // Testing i + 2 drops an incomplete last face and avoids unsigned underflow on short lists: 7
    // indices give two faces.
    for (size_t i = 0; i + 2 < mesh->Indices.size(); i += 3) {
        uint32_t a = mesh->Indices[i], b = mesh->Indices[i + 1], c = mesh->Indices[i + 2];
        if (a >= count || b >= count || c >= count) continue; // damaged index: skip the face
        triangles->addTriangle(ToBullet(mesh->Vertices[a] * scale), ToBullet(mesh->Vertices[b] * scale),
                               ToBullet(mesh->Vertices[c] * scale), false);
    }
    if (triangles->getNumTriangles() == 0) {
        Log::Warning("[MeshCollider] mesh \"" + mesh->Name + "\" has no triangles; the collider is ignored");
        return;
    }
    // The shape keeps only a raw pointer to the triangles. Moving the unique_ptr afterwards leaves
    // their address unchanged, so the pointer stays good.
    out.Shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
    out.Triangles = std::move(triangles);
    out.Concave = true;
}

} // namespace

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
// Members are assigned in declaration order, so the old shape goes before the old triangles here
// too.
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() {
    Shape.reset(); // the mesh shape refers to the triangles: release it first
    Triangles.reset();
}

BuiltShape BuildShape(const ShapeSpec& shapeSpec, const Vector3& scale) {
    BuiltShape out;
    const Vector3 absScale = glm::abs(scale);
    // Uses the signed scale, so a mirrored object mirrors the centre as well: centre x 1 at scale
    // -2 gives -2.
    out.Offset = shapeSpec.Center * scale;
    switch (shapeSpec.Kind) {
    case ShapeKind::Box: {
        Vector3 half = shapeSpec.Size * absScale * 0.5f;
        out.Shape = MakeBox({Positive(half.x), Positive(half.y), Positive(half.z)});
        break;
    }
    case ShapeKind::Sphere: {
        float s = std::max({absScale.x, absScale.y, absScale.z});
        out.Shape = std::make_unique<btSphereShape>(Positive(shapeSpec.Radius * s));
        break;
    }
    case ShapeKind::Capsule: {
        int axis = std::clamp(shapeSpec.Direction, 0, 2);
        float along = absScale[axis];
        // The other two axes, wrapping round: for axis 1 these are z and x. The larger one scales
        // the radius, since a capsule's cross-section must stay round.
        float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
        out.Shape = MakeCapsule(Positive(shapeSpec.Radius * across), Positive(shapeSpec.Height * along), axis);
        break;
    }
    case ShapeKind::Mesh: BuildMesh(shapeSpec, scale, out); break;
    }
    return out;
}

} // namespace Engine
