#pragma once

#include "engine/json/Json.h"
#include "game/run/roadtools/SplineBuilder.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The source form of an authored level, as designers write it: the road as straights and
// quarter turns, and the things along it placed by distance from the road's start. The level
// builder turns it into the LevelData file the levels service hands out. content/levels/README.md
// documents the format.
namespace Game::LevelBuilder {

// A refused source; the message names the file and line, the item or segment and the field:
// "Level_3.json:14: Items[4] (Key): Distance: 212 is beyond the road's end at 180.5".
class LevelSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What an item is: one of the four gate kinds, obstacles, spikes, walls, a level object (by its
// LevelObjectType name) or one of the two placeholders.
enum class ItemKind {
    MonsterGate,
    EvoGate,
    ChestGate,
    GunGate,
    Obstacle,
    Spikes,
    Wall,
    Object,
    SkinPlaceholder,
    LetterPlaceholder
};

struct LevelSourceItem {
    // Where it stands: along the road from its start, to the road's right (negative: left), up.
    float Distance = 0.0f;
    float Offset = 0.0f;
    float Height = 0.0f;
    // Degrees about the road's up, on top of facing along the road.
    float Yaw = 0.0f;
    ItemKind Kind = ItemKind::Object;
    // The kind as written ("MonsterGate", "Gem", ...).
    std::string KindName;
    // The record's own fields, enumerations already turned into their values.
    Engine::Json Fields = Engine::Json::object();
    // The row form: Count copies, Step apart along the road.
    int Count = 1;
    float Step = 0.0f;
    // "Items[3] (Gem)" and the line it starts on, for messages.
    std::string Label;
    int Line = 1;
};

struct LevelSource {
    std::string Name;
    int NameLine = 1;
    int ID = 0;
    bool IsTutorial = false;
    int MaxSquadSize = 3;
    int SampleRate = 32;
    std::vector<SplineBuilder::SegmentData> Road;
    std::vector<LevelSourceItem> Items;
};

// Half the width of the road strip: no item may stand farther from the middle.
inline constexpr float RoadHalfWidth = 4.0f;

// Reads a source text ("//" line comments allowed, and keys starting with "//"). Throws
// LevelSourceError naming `file` for anything unknown, missing or out of range that can be told
// without the road (distances against the road's length are checked when it is built).
LevelSource ParseLevelSource(const std::string& text, const std::string& file);

} // namespace Game::LevelBuilder
