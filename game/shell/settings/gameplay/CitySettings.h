#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The city of blocks around the road: a grid of repeated patterns.
class CitySettings {
public:
    TemplateRef PatternPrefab; // CityPatternView
    Corvane::DataTypes::FloatRange HeightRange;
    Corvane::DataTypes::FloatRange SizeRange;
    Corvane::DataTypes::FloatRange OffsetRange;
    int GridSize = 0;
    float Spacing = 0.0f;
    float ClipPlane = 0.0f;
    float DepthY = 0.0f;

    // Spacing + R / Spacing, where R = Spacing × (2 × ClipPlane / (GridSize − 1)) rounded to the
    // nearest integer, halves to even.
    float PatternSize() const;
    // Ceiling of (PatternSize − Spacing) / Spacing.
    int PatternGridSize() const;
    // GridSize × GridSize.
    int TotalPatterns() const { return GridSize * GridSize; }

    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(CitySettings, PatternPrefab, HeightRange, SizeRange, OffsetRange, GridSize, Spacing, ClipPlane,
                       DepthY)
};
REFLECT_TYPE(CitySettings);

} // namespace Game
