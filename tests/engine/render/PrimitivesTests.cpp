/*
 * Checks the mesh generators for exact vertex and index counts, bounds, winding and normals. The
 * table test builds each shape through a stored callable and hands the mesh to ExpectConsistent,
 * which later tests reuse on a clamped capsule and an appended mesh. The other tests pin flat box
 * normals, agreement with the engine's normal recalculation, radial sphere normals, and how Append
 * merges geometry, colours and bounds.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace Engine;

namespace {

struct PrimitiveCase {
    std::string Name;
    std::function<Mesh()> Make;
    size_t Vertices;
    size_t Indices;
    Vector3 Min, Max;
};

// Every face must be wound clockwise seen from outside: its geometric normal (the engine's
// cross(b - a, c - a)) agrees with the normals at its corners.
void ExpectConsistent(const Mesh& m) {
    // A failed ASSERT leaves only this helper, not the calling test. The size checks come first
    // because the loops below use vertex numbers to index Normals.
    ASSERT_EQ(m.Normals.size(), m.Vertices.size());
    ASSERT_EQ(m.Uvs.size(), m.Vertices.size());
    ASSERT_EQ(m.Indices.size() % 3, 0u);
    for (auto& n : m.Normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
    for (size_t i = 0; i < m.Indices.size(); i += 3) {
        uint32_t a = m.Indices[i], b = m.Indices[i + 1], c = m.Indices[i + 2];
        ASSERT_LT(std::max({a, b, c}), m.Vertices.size());
        Vector3 face = glm::cross(m.Vertices[b] - m.Vertices[a], m.Vertices[c] - m.Vertices[a]);
        // A zero-area triangle has a zero cross product, so the winding test below could say
        // nothing about it. Generators must leave out the triangles that collapse at a pole or
        // tip.
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        // Only the sign of the dot product matters, so the three normals are summed without
        // averaging.
        Vector3 corners = m.Normals[a] + m.Normals[b] + m.Normals[c];
        EXPECT_GT(glm::dot(face, corners), 0.0f) << m.Name << ": triangle " << i / 3 << " faces inwards";
    }
}

} // namespace

TEST(Primitives, CountsBoundsAndWinding) {
    // Counts are written as products that show the grid. A sphere of 8 segments and 4 rings has 5
    // rows of 9 vertices, one column more than its segments. Its two end rings give 8 triangles
    // each and its two middle rings 16 each: 48 triangles, or 6 * 8 * 3 = 144 indices.
    const PrimitiveCase cases[] = {
        {"box", [] { return Primitives::Box({2, 4, 6}); }, 24, 36, {-1, -2, -3}, {1, 2, 3}},
        {"sphere", [] { return Primitives::Sphere(0.5f, 8, 4); }, 5 * 9, 6 * 8 * 3, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 8, 3); }, 2 * 4 * 9, 12 * 3 * 8, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
        {"cylinder", [] { return Primitives::Cylinder(1.0f, 2.0f, 8); }, 6 * 9, 12 * 8, {-1, -1, -1}, {1, 1, 1}},
        {"cone", [] { return Primitives::Cone(1.0f, 2.0f, 8); }, 4 * 9, 6 * 8, {-1, 0, -1}, {1, 2, 1}},
        {"plane", [] { return Primitives::Plane(4, 2, 3, 2); }, 4 * 3, 6 * 6, {-2, 0, -1}, {2, 0, 1}},
        {"quad", [] { return Primitives::Quad(2, 1); }, 4, 6, {-1, -0.5f, 0}, {1, 0.5f, 0}},
        {"flat ring", [] { return Primitives::Ring(1, 2, 0, 360, 12); }, 2 * 13, 6 * 12, {-2, -2, 0}, {2, 2, 0}},
        // Solid half arch: front, back, outer and inner walls, two end caps.
        {"arch", [] { return Primitives::Ring(1, 2, 0, 180, 8, 0.5f); }, 4 * 2 * 9 + 8, 4 * 6 * 8 + 12, {-2, 0, -0.25f}, {2, 2, 0.25f}},
    };
    for (auto& c : cases) {
        // Names the shape in each failure of this pass, including those raised inside
        // ExpectConsistent.
        SCOPED_TRACE(c.Name);
        Mesh m = c.Make();
        EXPECT_EQ(m.Vertices.size(), c.Vertices);
        EXPECT_EQ(m.Indices.size(), c.Indices);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(m.Bounds.Min()[k], c.Min[k], 1e-4f);
            EXPECT_NEAR(m.Bounds.Max()[k], c.Max[k], 1e-4f);
        }
        ExpectConsistent(m);
    }
}

TEST(Primitives, BoxFacesKeepTheirOwnNormals) {
    Mesh m = Primitives::Box();
    // Four vertices per face, all with the same axis normal.
    for (size_t face = 0; face < 6; ++face) {
        Vector3 n = m.Normals[face * 4];
        // For a unit vector this sum is 1 only along an axis; a diagonal such as (0.707, 0.707, 0)
        // would give 1.414.
        EXPECT_NEAR(std::abs(n.x) + std::abs(n.y) + std::abs(n.z), 1.0f, 1e-6f);
        for (size_t k = 1; k < 4; ++k) EXPECT_EQ(m.Normals[face * 4 + k], n);
    }
}

TEST(Primitives, RecalculatedNormalsMatchTheGeneratedOnes) {
    // The generators and the engine's own recalculation agree on which way faces point.
    for (Mesh m : {Primitives::Box(), Primitives::Plane(1, 1, 2, 2), Primitives::Quad()}) {
        // Copied first, since RecalculateNormals overwrites the mesh's own. A face wound the wrong
        // way would give a dot product of -1.
        auto generated = m.Normals;
        m.RecalculateNormals();
        for (size_t i = 0; i < generated.size(); ++i) EXPECT_NEAR(glm::dot(generated[i], m.Normals[i]), 1.0f, 1e-4f);
    }
}

TEST(Primitives, SphereNormalsPointAwayFromTheCentre) {
    Mesh m = Primitives::Sphere(2.0f, 12, 6);
    for (size_t i = 0; i < m.Vertices.size(); ++i) {
        EXPECT_NEAR(glm::length(m.Vertices[i]), 2.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(m.Vertices[i]), m.Normals[i]), 1.0f, 1e-4f);
    }
}

TEST(Primitives, DegenerateArgumentsAreClamped) {
    // Clamped to 2 rings and 3 segments, the sphere has 3 rows of 4 vertices.
    EXPECT_EQ(Primitives::Sphere(1, 1, 1).Vertices.size(), 3u * 4u);    // at least 3 segments, 2 rings
    EXPECT_EQ(Primitives::Plane(1, 1, 0, -3).Indices.size(), 6u);       // at least one cell
    Mesh capsule = Primitives::Capsule(1.0f, 0.5f, 8, 2);                 // height below 2r becomes a sphere
    EXPECT_NEAR(capsule.Bounds.Size().y, 2.0f, 1e-4f);
    ExpectConsistent(capsule);
}

TEST(Primitives, AppendTransformsVerticesAndNormalsAndOffsetsIndices) {
    Mesh into = Primitives::Quad();
    // Only the target gets colours, so Append has to fill in some for the part.
    Primitives::Colorize(into, Color::Red());
    Mesh part = Primitives::Quad();
    // The rightmost factor applies first: the quad turns about y, then moves. One unit wide, it
    // ends up spanning x from 9.5 to 10.5.
    Matrix4x4 m = glm::translate(Matrix4x4(1.0f), Vector3(10, 0, 0)) * glm::rotate(Matrix4x4(1.0f), glm::radians(180.0f), Vector3(0, 1, 0));
    Primitives::Append(into, part, m);
    ASSERT_EQ(into.Vertices.size(), 8u);
    ASSERT_EQ(into.Indices.size(), 12u);
    EXPECT_EQ(into.Indices[6], 4u);
    EXPECT_NEAR(into.Normals[4].z, 1.0f, 1e-5f); // turned round: faces +z now
    EXPECT_NEAR(into.Bounds.Max().x, 10.5f, 1e-5f);
    ASSERT_EQ(into.Colors.size(), 8u);
    EXPECT_EQ(into.Colors[0], Color::Red());
    EXPECT_EQ(into.Colors[7], Color::White()); // the part had none
    // A rotation does not mirror, so the appended triangles keep their winding.
    ExpectConsistent(into);
}
