/*
 * Extrudes strips along straight roads, where each vertex can be predicted by hand, and checks row
 * count, width, offset, range, winding and texture coordinates. Rows come from the two ends of the
 * range plus the samples strictly between them, with a left and a right vertex each. The mesh is
 * passed in and refilled, so old geometry must go while its name stays.
 */
#include "engine/spline/SplineStripMesh.h"

#include "tests/engine/spline/SplineTestCurves.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(SplineStripMesh, ExtrudesAStripOfTheGivenWidth) {
    auto set = SplineSampleSet::Build(Testing::Straight(10.0f, 4));
    Mesh mesh;
    mesh.Name = "Road";
    SplineStripSettings settings;
    settings.Width = 4.0f;
    SplineStripMesh::Build(set, settings, mesh);
    EXPECT_EQ(mesh.Name, "Road");
    // At rate 4 the rows lie at z 0, 2.5, 5, 7.5 and 10. Four gaps of two triangles each give the
    // 8 triangles below.
    ASSERT_EQ(mesh.Vertices.size(), 2u * 5u); // five rows: the ends and three inner samples
    EXPECT_EQ(mesh.TriangleCount(), 8u);
    EXPECT_EQ(mesh.Vertices[0], Vector3(-2, 0, 0));
    EXPECT_EQ(mesh.Vertices[1], Vector3(2, 0, 0));
    EXPECT_EQ(mesh.Vertices[9], Vector3(2, 0, 10));
    // The v coordinate is distance along the road, not a fraction of it.
    EXPECT_FLOAT_EQ(mesh.Uvs[9].y, 10.0f);
    EXPECT_EQ(mesh.Bounds.Size(), Vector3(4, 0, 10));
    // Faces point up: recomputed normals agree with the sample normals.
    auto normals = mesh.Normals;
    mesh.RecalculateNormals();
    for (size_t i = 0; i < normals.size(); ++i) EXPECT_NEAR(glm::dot(normals[i], mesh.Normals[i]), 1.0f, 1e-5f);
}

TEST(SplineStripMesh, RangeOffsetAndFlip) {
    auto set = SplineSampleSet::Build(Testing::Straight(10.0f, 4));
    Mesh mesh;
    SplineStripSettings settings;
    settings.Width = 2.0f;
    // An offset of 1 moves the centre line to x 1, so a strip of width 2 spans x 0 to 2.
    settings.Offset = 1.0f;
    settings.From = 0.3;
    settings.To = 0.6;
    settings.FlipFaces = true;
    SplineStripMesh::Build(set, settings, mesh);
    ASSERT_EQ(mesh.Vertices.size(), 2u * 3u); // ends at 3 and 6, the sample at 5 inside
    EXPECT_NEAR(mesh.Vertices[0].z, 3.0f, 1e-5f);
    EXPECT_NEAR(mesh.Vertices[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh.Vertices[5].z, 6.0f, 1e-5f);
    EXPECT_NEAR(mesh.Vertices[5].x, 2.0f, 1e-5f);
    // The v coordinate starts at the beginning of the range: 6 - 3 = 3.
    EXPECT_FLOAT_EQ(mesh.Uvs[5].y, 3.0f);
    mesh.RecalculateNormals();
    EXPECT_NEAR(mesh.Normals[0].y, -1.0f, 1e-5f);
}

TEST(SplineStripMesh, NothingToExtrudeGivesAnEmptyMesh) {
    Mesh mesh;
    // A leftover vertex shows that Build clears the mesh even when it has nothing to add.
    mesh.Vertices.push_back(Vector3(1));
    SplineStripMesh::Build(SplineSampleSet{}, {}, mesh);
    EXPECT_TRUE(mesh.Vertices.empty());
    SplineStripSettings settings;
    // A range of zero length has no area, so no faces may result.
    settings.From = settings.To = 0.5;
    SplineStripMesh::Build(SplineSampleSet::Build(Testing::Straight(5.0f)), settings, mesh);
    EXPECT_TRUE(mesh.Indices.empty());
}

} // namespace
} // namespace Engine
