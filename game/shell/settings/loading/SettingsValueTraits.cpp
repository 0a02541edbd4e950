/*
 * Turns authored JSON into numbers, ranges, rule tables, vectors, colours and rotations, and
 * reports what it refuses through the SettingsReader. The value passed in already holds its
 * default, and ReadKey leaves it alone for an absent or null key, so a file needs to give just
 * what differs. Composite types send their parts back through the reader with a longer field path.
 * That path serves the messages and also decides, by the wording of its last part, whether a
 * negative number is allowed.
 */
#include "game/shell/settings/loading/SettingsValueTraits.h"

#include "engine/math/Rotation.h"
#include "engine/reflect/Type.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

namespace Game::Settings {

namespace ReaderDetail {
std::string Shown(const Engine::Json& json) {
    return std::string(json.type_name()) + " " + Engine::JsonDetail::Excerpt(json);
}
namespace {
// The size test must come first: the subtraction is unsigned and would wrap for a text shorter
// than the ending.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}
} // namespace

// Gives the noun for the error message when the field's name rules out negative values, or null
// when either sign is allowed. The match is by name alone and is case-sensitive, so renaming a
// settings field can change which values it accepts.
const char* NonNegativeKind(const std::string& field) {
    std::string_view key(field);
    // Only the part after the last dot counts: "Waves[2].MoveSpeed" is judged as "MoveSpeed", but
    // "Delays[2]" keeps its bracket and is let through below.
    if (auto dot = key.rfind('.'); dot != std::string_view::npos) key = key.substr(dot + 1);
    // An element of an array of numbers is not a named duration or speed.
    if (key.find('[') != std::string_view::npos) return nullptr;
    // "Duration" counts anywhere in the name, so "DurationScale" matches too; the words in the
    // next list must end it.
    if (key.find("Duration") != std::string_view::npos) return "a duration";
    for (std::string_view end : {"Delay", "Time", "Timeout", "Interval", "Lifetime", "Cooldown", "InSeconds"}) {
        // "Time" alone is an editor slider value, not a length of time.
        if (EndsWith(key, end) && key.size() > end.size()) return "a duration";
    }
    // Rotation speeds (and the rays, which rotate) turn either way: their sign is a direction.
    if (key.find("RotationSpeed") != std::string_view::npos || key.rfind("Rays", 0) == 0) return nullptr;
    // A bare "Speed" does match here, unlike the bare words of the duration list. The rotation
    // test has to stay above this loop, because "RotationSpeed" also ends in "Speed".
    for (std::string_view end : {"Speed", "SpeedX", "SpeedY", "SpeedZ"}) {
        if (EndsWith(key, end)) return "a speed";
    }
    return nullptr;
}

std::string NegativeMessage(const char* kind, const Engine::Json& json) {
    return std::string(kind) + " must not be negative, got " + Engine::JsonDetail::Excerpt(json);
}

// Keeps what follows the last "::", so "Game::MonsterType" becomes "MonsterType"; a name without a
// namespace is returned whole.
std::string ShortTypeName(const std::type_info& type) {
    std::string name = Engine::Type::Demangle(type);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
} // namespace ReaderDetail

namespace {

// On false the error has already been reported, so callers just return and leave their value as it
// was.
bool RequireObject(SettingsReader& reader, const Engine::Json& json, const std::string& field) {
    if (json.is_object()) return true;
    reader.Mismatch(field, "an object", json);
    return false;
}

void WarnUnknown(SettingsReader& reader, const Engine::Json& json, const std::string& field,
                 std::initializer_list<const char*> known) {
    reader.WarnUnknownKeys(json, field, [&](const std::string& key) {
        for (const char* k : known) {
            if (key == k) return true;
        }
        return false;
    });
}

// An absent key and an explicit null mean the same: the target keeps what it held. The key is
// joined to the field path so that errors name the exact place in the file.
template <class T>
void ReadKey(SettingsReader& reader, const Engine::Json& json, const char* key, T& target, const std::string& field) {
    auto found = json.find(key);
    if (found == json.end() || found->is_null()) return;
    reader.Read(*found, target, SettingsReader::Join(field, key));
}

// A range is refused when its Min is above its Max, and, for a range of durations or speeds,
// when its Min is negative.
// The authored text of a range end, or its value when it was not authored.
template <class N>
std::string EndShown(const Engine::Json& json, const char* key, N value) {
    auto found = json.find(key);
    return found != json.end() && !found->is_null() ? Engine::JsonDetail::Excerpt(*found) : Engine::ToJson(value).dump();
}

// True when the range may be used; false (with the error) when it is refused.
template <class N>
bool CheckRange(SettingsReader& reader, const Engine::Json& json, N min, N max, const std::string& field) {
    // The ends are compared after defaults are filled in, so one authored end can clash with a
    // default: {"Min": 5} over a default Max of 2 is refused.
    if (min > max) {
        reader.Error(field, "Min " + EndShown(json, "Min", min) + " is above Max " + EndShown(json, "Max", max));
        return false;
    }
    // The ends were read under names finishing in "Min" and "Max", which say nothing of a duration
    // or speed, so the range's own name is tested here. With "SpawnDelay", a Min of -1 is refused.
    // Max needs no test, since it is already known to be at least Min.
    if (min < 0) {
        if (const char* kind = ReaderDetail::NonNegativeKind(field)) {
            auto found = json.find("Min");
            reader.Error(SettingsReader::Join(field, "Min"),
                         ReaderDetail::NegativeMessage(kind, found != json.end() ? *found : Engine::Json(min)));
            return false;
        }
    }
    return true;
}

// Gives 0 to 15 for a hex digit of either case, and -1 for any other character, which the colour
// reader takes as a failure.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A finite number no larger in size than `largest`, and not negative where the field's name asks
// for none; otherwise the error is reported and nothing is returned.
std::optional<double> ReadNumber(SettingsReader& reader, const Engine::Json& json, const std::string& field, double largest) {
    if (!json.is_number()) {
        reader.Mismatch(field, "a number", json);
        return std::nullopt;
    }
    const double v = json.get<double>();
    // The limit is checked while the number is still a double. For a float field 1e39 is refused
    // here, before a narrowing whose result would be undefined.
    if (!std::isfinite(v) || std::fabs(v) > largest) {
        reader.Error(field, "number out of range: " + ReaderDetail::Shown(json));
        return std::nullopt;
    }
    // Zero is accepted for durations and speeds; only values below it depend on the field's name.
    if (v < 0) {
        if (const char* kind = ReaderDetail::NonNegativeKind(field)) {
            reader.Error(field, ReaderDetail::NegativeMessage(kind, json));
            return std::nullopt;
        }
    }
    return v;
}

// {"Min", "Max"}, kept only when both read and Min is not above Max.
template <class Range>
void ReadRange(SettingsReader& reader, const Engine::Json& json, Range& value, const std::string& field) {
    if (!RequireObject(reader, json, field)) return;
    WarnUnknown(reader, json, field, {"Min", "Max"});
    // Both ends go into a copy, so a refused range leaves the old pair whole instead of mixing a
    // new end with an old one.
    auto read = value;
    ReadKey(reader, json, "Min", read.Min, field);
    ReadKey(reader, json, "Max", read.Max, field);
    if (CheckRange(reader, json, read.Min, read.Max, field)) value = read;
}

} // namespace

void SettingsTraits<float>::Read(SettingsReader& reader, const Engine::Json& json, float& value,
                                 const std::string& field) {
    if (const auto v = ReadNumber(reader, json, field, static_cast<double>(std::numeric_limits<float>::max())))
        value = static_cast<float>(*v);
}

void SettingsTraits<double>::Read(SettingsReader& reader, const Engine::Json& json, double& value,
                                  const std::string& field) {
    // Nothing is larger than infinity, so for a double the size limit never applies and just the
    // finite test remains.
    if (const auto v = ReadNumber(reader, json, field, std::numeric_limits<double>::infinity())) value = *v;
}

void SettingsTraits<Corvane::DataTypes::FloatRange>::Read(SettingsReader& reader, const Engine::Json& json,
                                                          Corvane::DataTypes::FloatRange& value,
                                                          const std::string& field) {
    ReadRange(reader, json, value, field);
}

void SettingsTraits<Corvane::DataTypes::IntRange>::Read(SettingsReader& reader, const Engine::Json& json,
                                                        Corvane::DataTypes::IntRange& value, const std::string& field) {
    ReadRange(reader, json, value, field);
}

namespace {
// The formatters and rounding rules are a "_rules" table of records; `readRule` reads one record's
// keys. Returns false when the table is absent (the value keeps its rules) or not an array.
template <class Rule, class ReadRule>
bool ReadRuleTable(SettingsReader& reader, const Engine::Json& json, const std::string& field,
                   std::vector<Rule>& rules, ReadRule readRule) {
    if (!RequireObject(reader, json, field)) return false;
    WarnUnknown(reader, json, field, {"_rules"});
    auto found = json.find("_rules");
    if (found == json.end() || found->is_null()) return false;
    const std::string rulesField = SettingsReader::Join(field, "_rules");
    if (!found->is_array()) {
        reader.Mismatch(rulesField, "an array", *found);
        return false;
    }
    size_t index = 0;
    for (const auto& item : *found) {
        // The index advances for every record, including bad ones, so messages give the zero-based
        // position in the file: the third record has index 2.
        const std::string ruleField = SettingsReader::Index(rulesField, index++);
        // Each record starts from the rule's own defaults, so a key left out is not carried over
        // from the record before.
        Rule rule;
        if (RequireObject(reader, item, ruleField)) readRule(item, ruleField, rule);
        // A record that is not an object has been reported by now, and a default rule still takes
        // its place, which keeps positions in step with the file.
        rules.push_back(std::move(rule));
    }
    // An empty array also counts as a table, so it replaces the default rules with none, whereas
    // an absent table keeps them.
    return true;
}
} // namespace

void SettingsTraits<Corvane::Formatters::LongFormatter>::Read(SettingsReader& reader, const Engine::Json& json,
                                                              Corvane::Formatters::LongFormatter& value,
                                                              const std::string& field) {
    using Rule = Corvane::Formatters::LongFormatter::Rule;
    std::vector<Rule> rules;
    auto readRule = [&](const Engine::Json& item, const std::string& ruleField, Rule& rule) {
        WarnUnknown(reader, item, ruleField, {"MinValue", "Divider", "Format"});
        ReadKey(reader, item, "MinValue", rule.MinValue, ruleField);
        ReadKey(reader, item, "Divider", rule.Divider, ruleField);
        ReadKey(reader, item, "Format", rule.Format, ruleField);
        // The test looks at the rule after reading, so a default Divider is held to it as well as
        // an authored one.
        if (!(rule.Divider > 0)) reader.Error(SettingsReader::Join(ruleField, "Divider"), "must be above 0");
    };
    // The new table replaces the old rules as a whole; the two are not merged.
    if (ReadRuleTable(reader, json, field, rules, readRule)) value = Corvane::Formatters::LongFormatter(std::move(rules));
}

void SettingsTraits<Corvane::Formatters::LongRoundingRule>::Read(SettingsReader& reader, const Engine::Json& json,
                                                                 Corvane::Formatters::LongRoundingRule& value,
                                                                 const std::string& field) {
    using Rule = Corvane::Formatters::LongRoundingRule::Rule;
    std::vector<Rule> rules;
    auto readRule = [&](const Engine::Json& item, const std::string& ruleField, Rule& rule) {
        WarnUnknown(reader, item, ruleField, {"MinValue", "Divider"});
        ReadKey(reader, item, "MinValue", rule.MinValue, ruleField);
        ReadKey(reader, item, "Divider", rule.Divider, ruleField);
        if (rule.Divider <= 0) reader.Error(SettingsReader::Join(ruleField, "Divider"), "must be above 0");
    };
    if (ReadRuleTable(reader, json, field, rules, readRule))
        value = Corvane::Formatters::LongRoundingRule(std::move(rules));
}

void SettingsTraits<Engine::Vector2>::Read(SettingsReader& reader, const Engine::Json& json, Engine::Vector2& value,
                                           const std::string& field) {
    // Components do not depend on one another, so they are written straight into the value without
    // a copy: {"y": 3} changes y and leaves x.
    if (!RequireObject(reader, json, field)) return;
    WarnUnknown(reader, json, field, {"x", "y"});
    ReadKey(reader, json, "x", value.x, field);
    ReadKey(reader, json, "y", value.y, field);
}

void SettingsTraits<Engine::Vector3>::Read(SettingsReader& reader, const Engine::Json& json, Engine::Vector3& value,
                                           const std::string& field) {
    if (!RequireObject(reader, json, field)) return;
    WarnUnknown(reader, json, field, {"x", "y", "z"});
    ReadKey(reader, json, "x", value.x, field);
    ReadKey(reader, json, "y", value.y, field);
    ReadKey(reader, json, "z", value.z, field);
}

void SettingsTraits<Engine::Color>::Read(SettingsReader& reader, const Engine::Json& json, Engine::Color& value,
                                         const std::string& field) {
    if (json.is_string()) {
        const std::string text = json.get<std::string>();
        // Seven characters are "#" and three pairs of digits, nine add a pair for alpha. The
        // length is tested before the first character is looked at.
        const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        // Alpha starts at 255, so the six-digit form gives an opaque colour.
        int bytes[4] = {0, 0, 0, 255};
        bool digitsOk = shapeOk;
        // Steps over the pairs at 1, 3, 5 and perhaps 7, storing them at 0 to 3. For "#FF8000"
        // that gives 15*16+15 = 255, then 8*16+0 = 128, then 0. It stops at the first bad digit,
        // and the value is not touched until all digits have passed.
        for (size_t i = 1; digitsOk && i + 1 < text.size(); i += 2) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) digitsOk = false;
            else bytes[(i - 1) / 2] = hi * 16 + lo;
        }
        if (!digitsOk) {
            reader.Error(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + text.substr(0, 40) + "\"");
            return;
        }
        value = Engine::Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                         static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
        return;
    }
    if (!json.is_object()) {
        reader.Mismatch(field, "a colour object or \"#RRGGBB\"", json);
        return;
    }
    // In this form an absent alpha keeps the value's own, unlike the text form, where it becomes
    // 255.
    WarnUnknown(reader, json, field, {"r", "g", "b", "a"});
    ReadKey(reader, json, "r", value.r, field);
    ReadKey(reader, json, "g", value.g, field);
    ReadKey(reader, json, "b", value.b, field);
    ReadKey(reader, json, "a", value.a, field);
}

void SettingsTraits<Engine::Quaternion>::Read(SettingsReader& reader, const Engine::Json& json,
                                              Engine::Quaternion& value, const std::string& field) {
    if (!RequireObject(reader, json, field)) return;
    // Euler angles win over components: x, y, z or w beside "euler" are warned about as unknown
    // and not read.
    if (json.contains("euler")) {
        WarnUnknown(reader, json, field, {"euler"});
        // Angles start from zero, not from the current rotation, so {"euler": {"y": 90}} means (0,
        // 90, 0).
        Engine::Vector3 degrees(0.0f);
        ReadKey(reader, json, "euler", degrees, field);
        value = Engine::Rotation::Euler(degrees);
        return;
    }
    WarnUnknown(reader, json, field, {"x", "y", "z", "w"});
    // Components are gathered in a copy, so a rotation refused for its length leaves the value
    // unchanged.
    Engine::Quaternion q = value;
    ReadKey(reader, json, "x", q.x, field);
    ReadKey(reader, json, "y", q.y, field);
    ReadKey(reader, json, "z", q.z, field);
    ReadKey(reader, json, "w", q.w, field);
    // Authored components need not have unit length. Over a default of w = 1, {"y": 1} has length
    // 1.414, so y and w both become about 0.707, a quarter turn about y.
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A length this close to zero gives no direction, and dividing by it would produce meaningless
    // components.
    if (!(length > 1e-6f)) {
        reader.Error(field, "a rotation must not be all zero");
        return;
    }
    // The constructor takes w first, unlike the x, y, z, w order used for reading.
    value = Engine::Quaternion(q.w / length, q.x / length, q.y / length, q.z / length);
}

} // namespace Game::Settings
