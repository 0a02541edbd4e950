/*
 * Reads the JSON text of a level source into a LevelSource and refuses it at the first mistake,
 * with file, line and field in the message. ParseLevelSource parses the text, records where its
 * values start, then reads the top-level fields, the road and the items in turn. Item fields are
 * checked through a table per kind, whose readers also turn enumeration names into numbers. The
 * location strings passed along serve twice, as message text and as the key for the line lookup,
 * so their form must match what SourceLines splits.
 */
#include "game/tools/levelbuilder/LevelSource.h"

#include "game/shell/data/GateEnums.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/data/MonsterEnums.h"
#include "game/tools/levelbuilder/SourceLines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

namespace Game::LevelBuilder {

namespace {

using Engine::Json;
using Direction = SplineBuilder::Direction;

// Tests the start of the key only: "//note" is a comment, "a//b" is not.
bool IsComment(const std::string& key) { return key.rfind("//", 0) == 0; }

// The lines of the source being read, so every refusal names its line.
thread_local const SourceLines* CurrentLines = nullptr;

int LineOf(const std::string& where) { return CurrentLines ? CurrentLines->LineOf(where) : 1; }

// The location is printed as it is and also looked up for its line. Being noreturn, it lets the
// readers end in a Fail without a return value after it.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& message) {
    throw LevelSourceError(file + ":" + std::to_string(LineOf(where)) + ": " + where + ": " + message);
}

// The ": " between the parts is what SourceLines splits a location on, so the two have to change
// together.
std::string Join(const std::string& where, const std::string& field) { return where.empty() ? field : where + ": " + field; }

// One field's reader: checks the value and turns it into what the record reads.
using FieldReader = std::function<Json(const Json& value, const std::string& file, const std::string& where)>;

// Takes a member's name or its number and hands on the number in both cases. A value that matches
// no member falls through to the message, which lists the names that would do.
template <GameEnum E>
FieldReader EnumField() {
    return [](const Json& value, const std::string& file, const std::string& where) -> Json {
        if (value.is_string()) {
            if (auto member = ParseEnum<E>(value.get<std::string>())) return ToInt(*member);
        } else if (value.is_number_integer()) {
            const E member = static_cast<E>(value.get<int>());
            // The cast accepts numbers that belong to no member, so the result has to be tested
            // before it is used.
            if (IsDefined(member)) return ToInt(member);
        }
        std::string names;
        for (const auto& entry : GameEnumEntries(E{})) names += (names.empty() ? "" : ", ") + std::string(entry.Name);
        Fail(file, where, value.dump() + " names no member (" + names + ")");
    };
}

FieldReader IntField(int min) {
    return [min](const Json& value, const std::string& file, const std::string& where) -> Json {
        // A number written with a fraction is refused even when it is whole: 3 passes, 3.0 does
        // not.
        if (!value.is_number_integer()) Fail(file, where, "an integer is expected, got " + value.dump());
        if (value.get<int64_t>() < min) Fail(file, where, "must be at least " + std::to_string(min));
        return value;
    };
}

FieldReader FloatField() {
    return [](const Json& value, const std::string& file, const std::string& where) -> Json {
        // Whole numbers pass too, so a designer may write 12 for 12.0.
        if (!value.is_number() || !std::isfinite(value.get<double>())) Fail(file, where, "a number is expected, got " + value.dump());
        return value;
    };
}

FieldReader BoolField() {
    return [](const Json& value, const std::string& file, const std::string& where) -> Json {
        if (!value.is_boolean()) Fail(file, where, "true or false is expected, got " + value.dump());
        return value;
    };
}

using FieldTable = std::map<std::string, FieldReader>;

// The record fields each kind takes (its LevelData record's, without the placement).
const std::map<std::string, std::pair<ItemKind, FieldTable>>& Kinds() {
    // Built on the first call and shared afterwards; the references and iterators handed out stay
    // valid because the table never changes again.
    static const auto kinds = [] {
        std::map<std::string, std::pair<ItemKind, FieldTable>> table{
            {"MonsterGate",
             {ItemKind::MonsterGate,
              {{"Color", EnumField<GateColor>()},
               {"MonsterIndex", EnumField<MonsterIndex>()},
               {"MonsterSize", EnumField<MonsterSize>()},
               {"Capacity", IntField(0)}}}},
            {"EvoGate",
             {ItemKind::EvoGate, {{"Type", EnumField<EvoGateType>()}, {"IsMovable", BoolField()}, {"Capacity", IntField(0)}}}},
            {"ChestGate", {ItemKind::ChestGate, {{"Capacity", IntField(0)}, {"Rewards", IntField(0)}}}},
            {"GunGate",
             {ItemKind::GunGate,
              {{"GateType", EnumField<GunGateType>()}, {"Capacity", IntField(0)}, {"UpgradeStep", FloatField()}}}},
            {"Obstacle",
             {ItemKind::Obstacle, {{"Type", EnumField<ObstacleType>()}, {"IsFlipped", BoolField()}, {"IsInverted", BoolField()}}}},
            {"Spikes", {ItemKind::Spikes, {{"Size", EnumField<SpikesSize>()}}}},
            {"Wall", {ItemKind::Wall, {{"Count", IntField(1)}}}},
            {"SkinPlaceholder", {ItemKind::SkinPlaceholder, {}}},
            {"LetterPlaceholder", {ItemKind::LetterPlaceholder, {}}},
        };
        // Each level object is a kind of its own, named after its LevelObjectType member and
        // without record fields. The assignment replaces an existing entry, so a member must not
        // share a name with a kind listed above.
        for (const auto& entry : GameEnumEntries(LevelObjectType{}))
            if (entry.Value != LevelObjectType::Unknown) table[std::string(entry.Name)] = {ItemKind::Object, {}};
        return table;
    }();
    return kinds;
}

// Fields every item may have besides its record's.
const std::set<std::string>& PlacementFields() {
    // ReadItem handles these itself and skips them when it goes through the record's fields. A new
    // placement field has to be added here, or it is refused as unknown.
    static const std::set<std::string> fields{"Distance", "Offset", "Height", "Yaw", "Kind", "Row"};
    return fields;
}

// Fields the kind needs: a gate without its colour or type would silently take the first member.
const std::set<std::string>& RequiredFields(ItemKind kind) {
    // Names have to appear in the kind's table in Kinds as well; otherwise the field would be
    // refused as unknown when present and as missing when absent. A field that is in the table but
    // not here, such as Capacity, may be left out and is then absent from Fields.
    static const std::map<ItemKind, std::set<std::string>> required{
        {ItemKind::MonsterGate, {"Color", "MonsterIndex", "MonsterSize"}},
        {ItemKind::EvoGate, {"Type"}},
        {ItemKind::GunGate, {"GateType"}},
        {ItemKind::Obstacle, {"Type"}},
        {ItemKind::Spikes, {"Size"}},
        {ItemKind::Wall, {"Count"}},
    };
    static const std::set<std::string> none;
    auto it = required.find(kind);
    return it == required.end() ? none : it->second;
}

// The fallback applies to an absent key only; a value of the wrong type is refused, not replaced.
float ReadFloat(const Json& object, const std::string& key, float fallback, const std::string& file, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    return static_cast<float>(FloatField()(*it, file, Join(where, key)).get<double>());
}

Direction ReadDirection(const Json& value, const std::string& file, const std::string& where) {
    static const std::map<std::string, Direction> names{{"None", Direction::None},
                                                        {"Front", Direction::Front},
                                                        {"Back", Direction::Back},
                                                        {"Left", Direction::Left},
                                                        {"Right", Direction::Right}};
    if (value.is_string()) {
        auto it = names.find(value.get<std::string>());
        if (it != names.end()) return it->second;
    }
    Fail(file, where, value.dump() + " is no direction (None, Front, Back, Left, Right)");
}

Direction Opposite(Direction d) {
    switch (d) {
        case Direction::Front: return Direction::Back;
        case Direction::Back: return Direction::Front;
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
        default: return Direction::None;
    }
}

// Follows the road's heading from segment to segment, since a turn can be judged only against the
// direction the road has at that point. After a Left, for example, None goes straight on, Front
// and Back are quarter turns, and Left and Right are refused.
std::vector<SplineBuilder::SegmentData> ReadRoad(const Json& road, const std::string& file) {
    if (!road.is_array() || road.empty()) Fail(file, "Road", "a list of at least one segment is expected");
    std::vector<SplineBuilder::SegmentData> segments;
    // The road starts out facing Front, so a straight first segment is written as None and a first
    // Front is refused.
    Direction heading = Direction::Front;
    for (size_t i = 0; i < road.size(); ++i) {
        const std::string where = "Road[" + std::to_string(i) + "]";
        const Json& entry = road[i];
        if (!entry.is_object()) Fail(file, where, "an object {\"Direction\", \"Distance\"} is expected");
        // Unknown keys are looked for before missing ones, so a misspelt "Distnce" is reported
        // under its own name and not as a missing Distance.
        for (const auto& [key, value] : entry.items()) {
            (void)value;
            if (!IsComment(key) && key != "Direction" && key != "Distance") Fail(file, Join(where, key), "unknown field");
        }
        // Both fields are tested before entry is indexed, because a const JSON object can't supply
        // an absent key.
        if (!entry.contains("Direction")) Fail(file, Join(where, "Direction"), "missing");
        if (!entry.contains("Distance")) Fail(file, Join(where, "Distance"), "missing");
        SplineBuilder::SegmentData segment;
        segment.Direction = ReadDirection(entry["Direction"], file, Join(where, "Direction"));
        segment.Distance = static_cast<int>(IntField(1)(entry["Distance"], file, Join(where, "Distance")).get<int64_t>());
        // The road tool reads a turn into the current heading, or back against it, as a left
        // quarter turn: never what the designer meant.
        if (segment.Direction == heading) {
            Fail(file, Join(where, "Direction"),
                 std::string(ToString(segment.Direction)) + " is the heading already: use None for a straight");
        }
        if (segment.Direction != Direction::None && segment.Direction == Opposite(heading)) {
            Fail(file, Join(where, "Direction"),
                 std::string(ToString(segment.Direction)) + " turns back on the heading " + ToString(heading) +
                     ": a turn is a quarter turn to the left or right of the heading");
        }
        // None keeps the heading, so it is still the last real turn that the next segment is
        // compared with. The heading itself is never None.
        if (segment.Direction != Direction::None) heading = segment.Direction;
        segments.push_back(segment);
    }
    return segments;
}

// Reads the kind first, because the table of allowed fields depends on it, then the placement, the
// record's fields and the optional row. What needs the road's length is left to CompileLevel.
LevelSourceItem ReadItem(const Json& entry, size_t index, const std::string& file) {
    LevelSourceItem item;
    std::string where = "Items[" + std::to_string(index) + "]";
    if (!entry.is_object()) Fail(file, where, "an object is expected");
    if (!entry.contains("Kind") || !entry["Kind"].is_string()) Fail(file, Join(where, "Kind"), "missing (a kind name)");
    item.KindName = entry["Kind"].get<std::string>();
    auto kind = Kinds().find(item.KindName);
    // From here on the location carries the kind, as in "Items[4] (Key)", which helps the designer
    // find the item; the line lookup drops the part in parentheses.
    if (kind == Kinds().end()) Fail(file, Join(where, "Kind"), "\"" + item.KindName + "\" is no kind of item");
    where += " (" + item.KindName + ")";
    item.Label = where;
    // Kept in the item because CompileLevel reports distances beyond the road's end after parsing,
    // when CurrentLines is no longer set.
    item.Line = LineOf(where);
    item.Kind = kind->second.first;
    const FieldTable& fields = kind->second.second;

    // Distance is the one placement number that must be written; Offset, Height and Yaw are 0 when
    // left out.
    if (!entry.contains("Distance")) Fail(file, Join(where, "Distance"), "missing");
    item.Distance = ReadFloat(entry, "Distance", 0.0f, file, where);
    if (item.Distance < 0.0f) Fail(file, Join(where, "Distance"), "must not be negative");
    item.Offset = ReadFloat(entry, "Offset", 0.0f, file, where);
    // Holds for both sides, and the edge itself is allowed: 4 and -4 pass, 4.5 and -4.5 are
    // refused.
    if (std::fabs(item.Offset) > RoadHalfWidth) {
        Fail(file, Join(where, "Offset"),
             Engine::Json(item.Offset).dump() + " is off the road (its half-width is " + Engine::Json(RoadHalfWidth).dump() + ")");
    }
    item.Height = ReadFloat(entry, "Height", 0.0f, file, where);
    item.Yaw = ReadFloat(entry, "Yaw", 0.0f, file, where);

    for (const auto& [key, value] : entry.items()) {
        if (IsComment(key) || PlacementFields().contains(key)) continue;
        auto field = fields.find(key);
        if (field == fields.end()) Fail(file, Join(where, key), "unknown field of " + item.KindName);
        // The reader's result is stored, not the raw value, so an enumeration goes in as its
        // number.
        item.Fields[key] = field->second(value, file, Join(where, key));
    }
    // The kind name doubles as the type. Kinds gives ItemKind::Object to LevelObjectType names
    // only, so the name parses; a "Type" written in the source was refused above as unknown.
    if (item.Kind == ItemKind::Object) item.Fields["Type"] = ToInt(*ParseEnum<LevelObjectType>(item.KindName));
    // Done after the loop, when all the fields of the entry have been collected.
    for (const std::string& required : RequiredFields(item.Kind))
        if (!item.Fields.contains(required)) Fail(file, Join(where, required), "missing");

    // Without a Row the item keeps Count 1 and Step 0, and CompileLevel places it once, at
    // Distance.
    if (auto row = entry.find("Row"); row != entry.end()) {
        const std::string rowWhere = Join(where, "Row");
        // The level record has room for one placeholder of each kind, so further copies would
        // replace the first.
        if (item.Kind == ItemKind::SkinPlaceholder || item.Kind == ItemKind::LetterPlaceholder)
            Fail(file, rowWhere, "a placeholder stands once");
        if (!row->is_object()) Fail(file, rowWhere, "an object {\"Count\", \"Step\"} is expected");
        for (const auto& [key, value] : row->items()) {
            (void)value;
            if (!IsComment(key) && key != "Count" && key != "Step") Fail(file, Join(rowWhere, key), "unknown field");
        }
        if (!row->contains("Count")) Fail(file, Join(rowWhere, "Count"), "missing");
        if (!row->contains("Step")) Fail(file, Join(rowWhere, "Step"), "missing");
        item.Count = static_cast<int>(IntField(1)((*row)["Count"], file, Join(rowWhere, "Count")).get<int64_t>());
        item.Step = ReadFloat(*row, "Step", 0.0f, file, rowWhere);
        // A step of 0 would put all the copies in one spot. The test sees the value after it
        // became a float, so a tiny 1e-60, which turns into 0, is refused too.
        if (!(item.Step > 0.0f)) Fail(file, Join(rowWhere, "Step"), "must be above 0");
    }
    return item;
}

} // namespace

// Checks run from the outside in: valid JSON, an object at the top, known keys, then the fields
// one by one. The first failure throws, so a caller gets a complete LevelSource or none.
LevelSource ParseLevelSource(const std::string& text, const std::string& file) {
    Json json;
    try {
        json = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::parse_error& e) {
        const size_t at = std::min(e.byte, text.size());
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        throw LevelSourceError(file + ":" + std::to_string(line) + ": not JSON: " + e.what());
    } catch (const Json::exception& e) {
        throw LevelSourceError(file + ":1: not JSON: " + e.what());
    }
    const SourceLines lines(text);
    // Sets CurrentLines for the rest of the function and clears it on every way out, a throw
    // included, so the pointer never outlives the lines it points to. It is declared after them
    // and is therefore destroyed first. It clears and doesn't restore, so readings on one thread
    // must not be nested.
    struct Reading {
        explicit Reading(const SourceLines& lines) { CurrentLines = &lines; }
        ~Reading() { CurrentLines = nullptr; }
        Reading(const Reading&) = delete;
        Reading& operator=(const Reading&) = delete;
    } reading(lines);
    if (!json.is_object()) Fail(file, "(top)", "an object is expected");
    // A new top-level field has to be added to this list, or sources that use it are refused.
    static const std::set<std::string> known{"Name", "ID", "IsTutorial", "MaxSquadSize", "SampleRate", "Road", "Items"};
    for (const auto& [key, value] : json.items()) {
        (void)value;
        if (!IsComment(key) && !known.contains(key)) Fail(file, key, "unknown field");
    }
    LevelSource source;
    if (!json.contains("Name") || !json["Name"].is_string() || json["Name"].get<std::string>().empty())
        Fail(file, "Name", "missing (a level name)");
    source.Name = json["Name"].get<std::string>();
    source.NameLine = LineOf("Name");
    if (!json.contains("ID")) Fail(file, "ID", "missing");
    source.ID = static_cast<int>(IntField(0)(json["ID"], file, "ID").get<int64_t>());
    if (json.contains("IsTutorial")) source.IsTutorial = BoolField()(json["IsTutorial"], file, "IsTutorial").get<bool>();
    if (json.contains("MaxSquadSize")) {
        // The lowest int as minimum leaves the range to the check below, so a 0 or a negative size
        // gets the message "must be 2 or 3". The default of 3 passes that check.
        source.MaxSquadSize = static_cast<int>(IntField(INT32_MIN)(json["MaxSquadSize"], file, "MaxSquadSize").get<int64_t>());
    }
    if (source.MaxSquadSize < 2 || source.MaxSquadSize > 3) Fail(file, "MaxSquadSize", "must be 2 or 3");
    if (json.contains("SampleRate"))
        source.SampleRate = static_cast<int>(IntField(1)(json["SampleRate"], file, "SampleRate").get<int64_t>());
    if (!json.contains("Road")) Fail(file, "Road", "missing");
    source.Road = ReadRoad(json["Road"], file);
    if (json.contains("Items")) {
        const Json& items = json["Items"];
        if (!items.is_array()) Fail(file, "Items", "a list is expected");
        bool skin = false, letter = false;
        // The index counts from 0, as the line lookup does, so "Items[4]" is the fifth entry.
        for (size_t i = 0; i < items.size(); ++i) {
            LevelSourceItem item = ReadItem(items[i], i, file);
            // Points to the flag of the item's placeholder kind, or is null for kinds that may
            // repeat. The first SkinPlaceholder sets its flag and a second one is refused; a
            // LetterPlaceholder has a flag of its own.
            bool* once = item.Kind == ItemKind::SkinPlaceholder    ? &skin
                         : item.Kind == ItemKind::LetterPlaceholder ? &letter
                                                                    : nullptr;
            if (once) {
                if (*once) Fail(file, Join(item.Label, "Kind"), "a level has one " + item.KindName);
                *once = true;
            }
            source.Items.push_back(std::move(item));
        }
    }
    return source;
}

} // namespace Game::LevelBuilder
