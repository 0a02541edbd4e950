#pragma once

#include "game/shell/data/MonsterEnums.h"

namespace Game {

// The physics layers of the two sides: squad monsters and their bullets are "GoodMonsters",
// enemies and theirs "BadMonsters". Named on first use (8 and 9) unless the project named them.
struct MonsterLayers {
    static constexpr const char* GoodName = "GoodMonsters";
    static constexpr const char* BadName = "BadMonsters";
    static constexpr int DefaultGood = 8;
    static constexpr int DefaultBad = 9;

    static int Good();
    static int Bad();
    static int Of(MonsterCategory category) { return category == MonsterCategory::Good ? Good() : Bad(); }
};

} // namespace Game
