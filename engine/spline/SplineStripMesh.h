#pragma once

#include "engine/math/Mesh.h"
#include "engine/spline/SplineSampleSet.h"

namespace Engine {

// Extrudes a flat strip along a sampled spline: the road surface. Each sample gives a pair of
// vertices, left and right of the centre line along the sample's right vector, so the strip
// banks with the road's normals. Faces point along the samples' up vectors.
struct SplineStripSettings {
    float Width = 1.0f;        // world width, multiplied by each sample's size
    float Offset = 0.0f;       // shift of the centre line to the right (negative: left), world units
    float HeightOffset = 0.0f; // lift along the sample's up vector
    double From = 0.0;         // percent range of the strip
    double To = 1.0;
    float UvTiling = 1.0f;     // texture repeats per world unit along the strip (v); u runs 0..1 left to right
    bool FlipFaces = false;    // faces point down instead of up
};

class SplineStripMesh {
public:
    // Replaces the mesh's contents. A set with fewer than two samples (or an empty range)
    // gives an empty mesh.
    static void Build(const SplineSampleSet& samples, const SplineStripSettings& settings, Mesh& mesh);
};

} // namespace Engine
