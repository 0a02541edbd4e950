#pragma once

#include "engine/math/Mesh.h"
#include "framework/datatypes/FloatRange.h"

#include <memory>

namespace Game {

// Builds the city around the road in one mesh: a square grid of boxes (or pyramids on boss
// levels) of random height, size and offset, drawn from the engine's global generator.
class CityMeshGenerator {
public:
    static constexpr int VerticesInCube = 24;
    static constexpr int TrianglesInCube = 36; // indices, three per triangle
    static constexpr int VerticesInPyramid = 16;
    static constexpr int TrianglesInPyramid = 18;

    enum class ShapeType { Cube = 0, Pyramid = 1 };

    // gridSize x gridSize cells spaced `spacing` apart from the origin along +x (columns) and +z
    // (rows). The mesh has 32-bit indices, so any grid fits in one mesh.
    static std::shared_ptr<Engine::Mesh> Generate(int gridSize, float spacing, const Corvane::DataTypes::FloatRange& heightRange,
                                                  const Corvane::DataTypes::FloatRange& sizeRange,
                                                  const Corvane::DataTypes::FloatRange& offsetRange, ShapeType shape);

private:
    static void AddCubeToMesh(Engine::Vector3* vertices, uint32_t* indices, int column, int row, int gridSize, float spacing,
                              const Corvane::DataTypes::FloatRange& heightRange,
                              const Corvane::DataTypes::FloatRange& sizeRange,
                              const Corvane::DataTypes::FloatRange& offsetRange);
    static void AddPyramidToMesh(Engine::Vector3* vertices, uint32_t* indices, int column, int row, int gridSize,
                                 float spacing, const Corvane::DataTypes::FloatRange& heightRange,
                                 const Corvane::DataTypes::FloatRange& sizeRange,
                                 const Corvane::DataTypes::FloatRange& offsetRange);
};

} // namespace Game
