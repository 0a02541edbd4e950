#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mesh.h"
#include "engine/math/Vector.h"

namespace Engine {

// Run-time meshes for everything the game draws without art. All are centred on the origin
// unless said, y up, wound clockwise seen from outside (the engine's front faces), with
// normals, uvs and bounds. Vertex colours are left empty (they draw as white) unless Colorize
// fills them.
namespace Primitives {

// 24 vertices (4 per face, so faces keep their own normals), 36 indices.
Mesh Box(const Vector3& size = Vectors::One);
// UV sphere: (rings + 1) x (segments + 1) vertices, 6 x segments x (rings - 1) indices
// (one triangle per segment at each pole). segments >= 3, rings >= 2.
Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Capsule standing on y: total height (clamped to at least 2 x radius), two hemispheres of
// capRings rings each joined by a cylinder. 2 x (capRings + 1) x (segments + 1) vertices.
Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
// Cylinder standing on y with both caps: 6 x (segments + 1) vertices, 12 x segments indices.
Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// Cone with its base on y = 0 and its apex at y = height: 4 x (segments + 1) vertices,
// 6 x segments indices.
Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Flat rectangle in the xz plane facing up: (xSegments + 1) x (zSegments + 1) vertices.
Mesh Plane(float width = 10.0f, float depth = 10.0f, int xSegments = 1, int zSegments = 1);
// Quad in the xy plane facing -z (towards a camera looking forward): 4 vertices, 6 indices.
Mesh Quad(float width = 1.0f, float height = 1.0f);
// A ring or arc in the xy plane (an arch over a road running along z): angles in degrees,
// counter-clockwise from +x towards +y. With thickness 0 it is a flat band facing -z:
// 2 x (segments + 1) vertices; with thickness > 0 a solid with front, back, inner and outer
// faces, and end caps when the sweep is below 360 degrees.
Mesh Ring(float innerRadius, float outerRadius, float startDegrees = 0.0f, float sweepDegrees = 360.0f,
          int segments = 48, float thickness = 0.0f);

// Sets every vertex colour.
void Colorize(Mesh& mesh, const Color& color);
// Appends a mesh transformed by a matrix (normals by its inverse transpose); vertex colours
// are filled with white on either side when only one of them has them.
void Append(Mesh& into, const Mesh& part, const Matrix4x4& transform = Matrix4x4(1.0f));

} // namespace Primitives
} // namespace Engine
