#pragma once

namespace Game {

// The physics layers of the two sides: squad monsters and their bullets on "GoodMonsters",
// enemy monsters and their bullets on "BadMonsters". A side's bullets pass through its own
// monsters and its own bullets; everything else meets as the default matrix says.
class CombatLayers {
public:
    static constexpr int GoodMonsters = 8;
    static constexpr int BadMonsters = 9;
    static constexpr const char* GoodMonstersName = "GoodMonsters";
    static constexpr const char* BadMonstersName = "BadMonsters";

    // Names the two layers and sets their collision pairs; repeating it changes nothing.
    static void Configure();
};

} // namespace Game
