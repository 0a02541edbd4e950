/*
 * Turns a sampled spline into a ribbon of quads. Build settles the percent range, gathers the rows
 * that span it, emits a left and a right vertex for each row and then joins neighbouring rows with
 * two triangles. The vertex arrays are filled in step, so one index addresses position, normal, uv
 * and colour alike.
 */
#include "engine/spline/SplineStripMesh.h"

#include <algorithm>

namespace Engine {

void SplineStripMesh::Build(const SplineSampleSet& samples, const SplineStripSettings& settings, Mesh& mesh) {
    // The name is carried across Clear, so a rebuild replaces the geometry and leaves the label.
    std::string name = std::move(mesh.Name);
    mesh.Clear();
    mesh.Name = std::move(name);
    double from = std::clamp(std::min(settings.From, settings.To), 0.0, 1.0);
    double to = std::clamp(std::max(settings.From, settings.To), 0.0, 1.0);
    if (samples.Count() < 2 || samples.Length() <= 0.0 || to <= from) {
        mesh.RecalculateBounds();
        return;
    }

    // The strip's rows: the exact ends of the range and every sample strictly inside it.
    std::vector<SplineSample> rows;
    rows.push_back(samples.Evaluate(from));
    for (size_t i = 0; i < samples.Count(); ++i) {
        const SplineSample& s = samples.At(i);
        // Strict comparisons leave out a sample lying exactly on from or to: Evaluate supplies
        // both ends, and a repeated row would give zero-area quads.
        if (s.Percent > from && s.Percent < to) rows.push_back(s);
    }
    rows.push_back(samples.Evaluate(to));

    double length = samples.Length();
    mesh.Vertices.reserve(rows.size() * 2);
    mesh.Normals.reserve(rows.size() * 2);
    mesh.Uvs.reserve(rows.size() * 2);
    mesh.Colors.reserve(rows.size() * 2);
    float half = settings.Width * 0.5f;
    for (const SplineSample& s : rows) {
        Vector3 right = s.Right();
        Vector3 up = s.Up;
        Vector3 centre = s.Position + right * settings.Offset + up * settings.HeightOffset;
        float h = half * s.Size;
        // v counts from the strip's own start: at percent 0.5 with from 0.25, length 100 and
        // tiling 0.1 it is 25 * 0.1 = 2.5.
        float v = static_cast<float>((s.Percent - from) * length) * settings.UvTiling;
        Vector3 normal = settings.FlipFaces ? -up : up;
        mesh.Vertices.push_back(centre - right * h);
        mesh.Vertices.push_back(centre + right * h);
        mesh.Normals.push_back(normal);
        mesh.Normals.push_back(normal);
        mesh.Uvs.push_back({0.0f, v});
        mesh.Uvs.push_back({1.0f, v});
        mesh.Colors.push_back(s.Color);
        mesh.Colors.push_back(s.Color);
    }
    mesh.Indices.reserve((rows.size() - 1) * 6);
    for (uint32_t i = 0; i + 1 < rows.size(); ++i) {
        // Row i owns vertices 2i and 2i + 1, so the quad for i = 1 uses 2, 3, 4 and 5.
        uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        // Clockwise seen from above in the left-handed frame: left, next left, right.
        if (!settings.FlipFaces) {
            mesh.Indices.insert(mesh.Indices.end(), {l0, l1, r0, r0, l1, r1});
        } else {
            mesh.Indices.insert(mesh.Indices.end(), {l0, r0, l1, r0, r1, l1});
        }
    }
    mesh.RecalculateBounds();
}

} // namespace Engine
