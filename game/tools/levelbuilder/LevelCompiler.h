#pragma once

#include "game/shell/data/LevelData.h"
#include "game/tools/levelbuilder/LevelSource.h"

#include <string>

namespace Game::LevelBuilder {

// Builds the level record of a source: the road through the road tool (SplineBuilder.Rebuild)
// and every item placed on it as the placing tool does (FastSplineTracer), at its distance, side
// offset and height, facing along the road turned by its yaw. Needs a running Engine::Runtime
// (the tools are scene components). Throws LevelSourceError naming `file` when an item lies
// beyond the road's end.
LevelData CompileLevel(const LevelSource& source, const std::string& file);

// The level file's text: the record's JSON, two-space indented, with a final newline.
std::string WriteLevelText(const LevelData& level);

} // namespace Game::LevelBuilder
