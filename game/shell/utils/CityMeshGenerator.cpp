/*
 * Fills one mesh with a square grid of randomly shaped buildings. Generate sizes both buffers up
 * front, then hands each cell a pointer to its own slice, and the cube or pyramid writer draws the
 * random values and fills that slice. Generate and the writers each compute the cell number, and
 * the two formulas must agree, or triangles would refer to another cell's vertices. Normals and
 * bounds are computed last, from the finished buffers.
 */
#include "game/shell/utils/CityMeshGenerator.h"

#include <algorithm>

namespace Game {

using Corvane::DataTypes::FloatRange;

namespace {

// Indices are local to one cube, four vertices to a face. The numbers follow the order of the
// vertex table in AddCubeToMesh, so the two must change together.
constexpr uint32_t CubeTriangles[CityMeshGenerator::TrianglesInCube] = {
    0,  2,  1,  0,  3,  2,  // bottom
    4,  5,  6,  4,  6,  7,  // top
    8,  10, 9,  8,  11, 10, // side at the high z
    12, 13, 14, 12, 14, 15, // side at the low z
    16, 17, 18, 16, 18, 19, // side at the low x
    20, 21, 22, 20, 22, 23, // side at the high x
};

// The base is wound like a box's top, so its face points up, into the pyramid.
constexpr uint32_t PyramidTriangles[CityMeshGenerator::TrianglesInPyramid] = {
    0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
};

// The base sits at this fixed height, while the apex takes the drawn height measured from zero: a
// height of 20 leaves 12 between base and apex.
constexpr float PyramidBaseHeight = 8.0f;

// Shifts a shape's local indices to its place in the whole mesh: with firstVertex 120, pattern
// value 4 becomes 124.
void WriteIndices(uint32_t* indices, const uint32_t* pattern, int count, uint32_t firstVertex) {
    for (int i = 0; i < count; ++i) indices[i] = firstVertex + pattern[i];
}

} // namespace

std::shared_ptr<Engine::Mesh> CityMeshGenerator::Generate(int gridSize, float spacing, const FloatRange& heightRange,
                                                          const FloatRange& sizeRange, const FloatRange& offsetRange,
                                                          ShapeType shape) {
    auto mesh = std::make_shared<Engine::Mesh>();
    // Widened before multiplying, so the product is not computed in int. A grid size of zero or
    // less gives zero cells, and the result is an empty mesh rather than null.
    const size_t cells = gridSize > 0 ? static_cast<size_t>(gridSize) * static_cast<size_t>(gridSize) : 0;
    const bool cube = shape == ShapeType::Cube;
    const size_t verticesPerCell = cube ? VerticesInCube : VerticesInPyramid;
    const size_t indicesPerCell = cube ? TrianglesInCube : TrianglesInPyramid;
    mesh->Vertices.assign(cells * verticesPerCell, Engine::Vector3(0.0f));
    mesh->Indices.assign(cells * indicesPerCell, 0u);
    for (int column = 0; column < gridSize; ++column) {
        for (int row = 0; row < gridSize; ++row) {
            // Cells are stored row by row although the loops run column by column. In a grid of 3,
            // column 2 and row 1 give cell 5, whose cube starts at vertex 120 and index 180.
            const size_t k = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(gridSize);
            Engine::Vector3* vertices = mesh->Vertices.data() + k * verticesPerCell;
            uint32_t* indices = mesh->Indices.data() + k * indicesPerCell;
            if (cube) AddCubeToMesh(vertices, indices, column, row, gridSize, spacing, heightRange, sizeRange, offsetRange);
            else AddPyramidToMesh(vertices, indices, column, row, gridSize, spacing, heightRange, sizeRange, offsetRange);
        }
    }
    // Needs every vertex and index in place. As faces share no vertices, each face's normal is not
    // blended with its neighbours' and the edges stay hard.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void CityMeshGenerator::AddCubeToMesh(Engine::Vector3* v, uint32_t* indices, int column, int row, int gridSize,
                                      float spacing, const FloatRange& heightRange, const FloatRange& sizeRange,
                                      const FloatRange& offsetRange) {
    // Separate statements fix the order of the draws: offset x, offset z, height, size. Reordering
    // them would change the city produced from the same generator state.
    const float offsetX = offsetRange.GetRandomValue();
    const float offsetZ = offsetRange.GetRandomValue();
    const float height = heightRange.GetRandomValue();
    const float size = sizeRange.GetRandomValue();
    const float cx = static_cast<float>(column) * spacing + offsetX;
    const float cz = static_cast<float>(row) * spacing + offsetZ;
    const float h = size / 2.0f, H = height;
    const float xL = cx - h, xR = cx + h, zL = cz - h, zH = cz + h;
    // Each corner appears three times, once for each face that meets there, which makes 24
    // vertices from 8 corners.
    const Engine::Vector3 vertices[VerticesInCube] = {
        {xL, 0, zH}, {xR, 0, zH}, {xR, 0, zL}, {xL, 0, zL}, // bottom
        {xL, H, zH}, {xR, H, zH}, {xR, H, zL}, {xL, H, zL}, // top
        {xL, H, zH}, {xR, H, zH}, {xR, 0, zH}, {xL, 0, zH}, // side at zH
        {xL, H, zL}, {xR, H, zL}, {xR, 0, zL}, {xL, 0, zL}, // side at zL
        {xL, 0, zH}, {xL, 0, zL}, {xL, H, zL}, {xL, H, zH}, // side at xL
        {xR, 0, zH}, {xR, 0, zL}, {xR, H, zL}, {xR, H, zH}, // side at xR
    };
    std::copy(std::begin(vertices), std::end(vertices), v);
    // Must match the cell number in Generate, which chose the slice being written.
    const size_t k = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(gridSize);
    WriteIndices(indices, CubeTriangles, TrianglesInCube, static_cast<uint32_t>(k * VerticesInCube));
}

void CityMeshGenerator::AddPyramidToMesh(Engine::Vector3* v, uint32_t* indices, int column, int row, int gridSize,
                                         float spacing, const FloatRange& heightRange, const FloatRange& sizeRange,
                                         const FloatRange& offsetRange) {
    // The pyramid draws size before height, the reverse of the cube, so the two shapes use the
    // same random sequence differently.
    const float offsetX = offsetRange.GetRandomValue();
    const float offsetZ = offsetRange.GetRandomValue();
    const float size = sizeRange.GetRandomValue();
    const float height = heightRange.GetRandomValue();
    const float cx = static_cast<float>(column) * spacing + offsetX;
    const float cz = static_cast<float>(row) * spacing + offsetZ;
    const float h = size / 2.0f, B = PyramidBaseHeight;
    const float xL = cx - h, xR = cx + h, zL = cz - h, zH = cz + h;
    const Engine::Vector3 apex{cx, height, cz};
    // Four base vertices plus three for each of four sides make 16; the apex is repeated so that
    // each side keeps its own normal.
    const Engine::Vector3 vertices[VerticesInPyramid] = {
        {xL, B, zH}, {xR, B, zH}, {xR, B, zL}, {xL, B, zL}, // base
        {xL, B, zH}, {xR, B, zH}, apex,                      // side at zH
        {xR, B, zH}, {xR, B, zL}, apex,                      // side at xR
        {xR, B, zL}, {xL, B, zL}, apex,                      // side at zL
        {xL, B, zL}, {xL, B, zH}, apex,                      // side at xL
    };
    std::copy(std::begin(vertices), std::end(vertices), v);
    const size_t k = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(gridSize);
    WriteIndices(indices, PyramidTriangles, TrianglesInPyramid, static_cast<uint32_t>(k * VerticesInPyramid));
}

} // namespace Game
