#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/datatypes/FloatRange.h"

namespace Engine {
class MeshFilter;
}

namespace Game {

// A scene tool: builds the city mesh of one backdrop tile into a mesh filter, with the same
// arithmetic the city settings use at run time.
class CityComponent : public Engine::Behaviour<CityComponent> {
public:
    Engine::Handle<Engine::MeshFilter> MeshFilter;
    Corvane::DataTypes::FloatRange HeightRange;
    Corvane::DataTypes::FloatRange SizeRange;
    Corvane::DataTypes::FloatRange OffsetRange;
    int GridSize = 0;
    float Spacing = 0.0f;
    float ClipPlane = 0.0f;

    CityComponent() = default;
    CityComponent(const CityComponent&) = default;

    // The grid size of a tile's mesh (n of the tile arithmetic).
    int PatternGridSize() const;
    void Generate();

    void OnCloned(const Engine::CloneMap& map) override { MeshFilter = map.Remap(MeshFilter); }
};

} // namespace Game
