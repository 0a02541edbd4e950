#pragma once

// How the engine's and the framework's value types are authored in settings files.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "framework/datatypes/FloatRange.h"
#include "framework/datatypes/IntRange.h"
#include "framework/formatters/LongFormatter.h"
#include "framework/formatters/LongRoundingRule.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game::Settings {

// {"Min": 1, "Max": 2}; an absent end keeps its default.
template <>
struct SettingsTraits<Corvane::DataTypes::FloatRange> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Corvane::DataTypes::FloatRange& value,
                     const std::string& field);
};
template <>
struct SettingsTraits<Corvane::DataTypes::IntRange> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Corvane::DataTypes::IntRange& value,
                     const std::string& field);
};

// Number formatters and rounding rules are named assets of their own folders, or inline:
// {"_rules": [{"MinValue": 1000, "Divider": 1000, "Format": "{0:0.#}K"}, ...]}.
template <>
struct NamedAssetFolder<Corvane::Formatters::LongFormatter> {
    static constexpr const char* Value = "settings/formatters";
};
template <>
struct NamedAssetFolder<Corvane::Formatters::LongRoundingRule> {
    static constexpr const char* Value = "settings/rounding";
};
template <>
struct SettingsTraits<Corvane::Formatters::LongFormatter> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Corvane::Formatters::LongFormatter& value,
                     const std::string& field);
};
template <>
struct SettingsTraits<Corvane::Formatters::LongRoundingRule> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Corvane::Formatters::LongRoundingRule& value,
                     const std::string& field);
};

// {"x":0,"y":1,"z":2}; an absent component keeps its default.
template <>
struct SettingsTraits<Engine::Vector2> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Engine::Vector2& value, const std::string& field);
};
template <>
struct SettingsTraits<Engine::Vector3> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Engine::Vector3& value, const std::string& field);
};
// {"r":1,"g":0.5,"b":0,"a":1}, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct SettingsTraits<Engine::Color> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Engine::Color& value, const std::string& field);
};
// {"x":0,"y":0,"z":0,"w":1}, or Euler angles in degrees: {"euler":{"x":0,"y":90,"z":0}}.
template <>
struct SettingsTraits<Engine::Quaternion> {
    static void Read(SettingsReader& reader, const Engine::Json& json, Engine::Quaternion& value,
                     const std::string& field);
};

} // namespace Game::Settings
