#include "game/run/scenery/CityComponent.h"

#include "engine/render/MeshFilter.h"
#include "game/shell/settings/gameplay/CitySettings.h"
#include "game/shell/utils/CityMeshGenerator.h"

namespace Game {

int CityComponent::PatternGridSize() const {
    // One formula with the settings, so the tool and the run never disagree.
    CitySettings settings;
    settings.GridSize = GridSize;
    settings.Spacing = Spacing;
    settings.ClipPlane = ClipPlane;
    return settings.PatternGridSize();
}

void CityComponent::Generate() {
    Engine::MeshFilter* filter = MeshFilter.Get();
    if (!filter) return;
    filter->SetSharedMesh(CityMeshGenerator::Generate(PatternGridSize(), Spacing, HeightRange, SizeRange, OffsetRange,
                                                      CityMeshGenerator::ShapeType::Cube));
}

} // namespace Game
