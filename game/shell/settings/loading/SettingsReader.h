#pragma once

#include "engine/json/Json.h"
#include "game/shell/settings/loading/SettingsReport.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Game::Settings {

class SettingsLibrary;
class SettingsReader;

// A kind of designer asset that exists in several named instances, each a file of its own
// folder: NamedAssetFolder<LongFormatter>::Value = "settings/formatters" reads
// settings/formatters/<name>.json of the content folder.
// A field of such a type written as a string names the file; written as an object it is the
// asset inline. A std::shared_ptr<T> field shares the one loaded asset with every other field
// that names it; a plain T field takes a copy.
template <class T>
struct NamedAssetFolder;

template <class T>
concept NamedAsset = requires {
    { NamedAssetFolder<T>::Value } -> std::convertible_to<const char*>;
};

// How a type that is neither a record nor a plain engine value is read. Specialise with
// static void Read(SettingsReader&, const Engine::Json&, T&, const std::string& field).
template <class T>
struct SettingsTraits;

template <class T>
concept HasSettingsTraits = requires(SettingsReader& reader, const Engine::Json& json, T& value, const std::string& field) {
    SettingsTraits<T>::Read(reader, json, value, field);
};

// What a settings record's Validate(SettingsCheck&) reports into: issues of the file being
// read, with field names relative to the record.
class SettingsCheck {
public:
    SettingsCheck(SettingsReader& reader, std::string prefix) : _reader(reader), _prefix(std::move(prefix)) {}
    void Error(const std::string& field, std::string message);
    void Warning(const std::string& field, std::string message);
    const std::string& File() const;

private:
    SettingsReader& _reader;
    std::string _prefix;
};

template <class T>
concept Validated = requires(const T& value, SettingsCheck& check) { value.Validate(check); };

namespace ReaderDetail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

std::string Shown(const Engine::Json& json);
// What a number authored under this field path is when its sign has a meaning: "a duration"
// (names containing "Duration", or ending in "Delay", "Time", "Timeout", "Interval", "Lifetime",
// "Cooldown" or "InSeconds") or "a speed" (names ending in "Speed" or "SpeedX/Y/Z", except
// rotation and rays speeds, whose sign is a direction); null for any other field. A negative value of such
// a field is refused. content/settings/README.md lists the fields this covers.
const char* NonNegativeKind(const std::string& field);
// The error for a negative value of such a field.
std::string NegativeMessage(const char* kind, const Engine::Json& json);
// "MonsterType" for Game::MonsterType.
std::string ShortTypeName(const std::type_info& type);
} // namespace ReaderDetail

// Reads one settings file into settings records, reporting every problem with its field path
// and going on: a value of the wrong kind keeps the field's default and is an error; a field
// that is absent (or null) keeps its default; a field the record does not declare is a warning,
// so that a misspelt name does not pass silently. Keys beginning with "//" are comments.
class SettingsReader {
public:
    SettingsReader(SettingsLibrary* library, SettingsReport& report, std::string file)
        : _library(library), _report(report), _file(std::move(file)) {}

    const std::string& File() const { return _file; }
    SettingsReport& Report() const { return _report; }
    // Null when named assets cannot be looked up (a record read on its own).
    SettingsLibrary* Library() const { return _library; }

    void Error(const std::string& field, std::string message) { _report.Error(_file, field, std::move(message)); }
    void Warning(const std::string& field, std::string message) { _report.Warning(_file, field, std::move(message)); }

    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }
    static std::string Index(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

    template <class T>
    void Read(const Engine::Json& json, T& value, const std::string& field = "") {
        if constexpr (NamedAsset<T>) {
            if (json.is_string()) {
                ReadNamedCopy(json, value, field);
                return;
            }
        }
        if constexpr (HasSettingsTraits<T>) {
            SettingsTraits<T>::Read(*this, json, value, field);
        } else if constexpr (ReaderDetail::IsShared<T>::value) {
            ReadShared(json, value, field);
        } else if constexpr (ReaderDetail::IsVector<T>::value) {
            ReadVector(json, value, field);
        } else if constexpr (ReaderDetail::IsOptional<T>::value) {
            if (json.is_null()) {
                value.reset();
            } else {
                typename T::value_type element{};
                Read(json, element, field);
                value = std::move(element);
            }
        } else if constexpr (Engine::JsonRecord<T>) {
            ReadRecord(json, value, field);
        } else if constexpr (std::is_enum_v<T>) {
            ReadEnum(json, value, field);
        } else {
            ReadEngineValue(json, value, field);
        }
    }

    // Checks a record that was not read from a file (code defaults of a missing file).
    template <class T>
    void Check(const T& value, const std::string& field = "") {
        if constexpr (Validated<T>) {
            SettingsCheck check(*this, field);
            value.Validate(check);
        }
    }

    // Reports a value of the wrong kind: "expected <what>, got <kind> <text>".
    void Mismatch(const std::string& field, const char* expected, const Engine::Json& json) {
        Error(field, std::string("expected ") + expected + ", got " + ReaderDetail::Shown(json));
    }

    // Warns about every key of the object that is not one of the known ones.
    template <class Keys>
    void WarnUnknownKeys(const Engine::Json& json, const std::string& field, const Keys& isKnown) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key.rfind("//", 0) == 0) continue;
            if (!isKnown(key)) Warning(Join(field, key), "unknown field (ignored)");
        }
    }

private:
    template <class T>
    void ReadRecord(const Engine::Json& json, T& value, const std::string& field) {
        if (!json.is_object()) {
            Mismatch(field, "an object", json);
            return;
        }
        const auto fields = T::JsonFields();
        WarnUnknownKeys(json, field, [&](const std::string& key) {
            return std::apply([&](const auto&... def) { return ((key == def.Key) || ...); }, fields);
        });
        std::apply([&](const auto&... def) { (ReadField(json, value, def, field), ...); }, fields);
        if constexpr (requires { value.OnAfterJsonRead(); }) value.OnAfterJsonRead();
        Check(value, field);
    }

    template <class T, class Class, class Member>
    void ReadField(const Engine::Json& json, T& value, const Engine::JsonFieldDef<Class, Member>& def,
                   const std::string& field) {
        auto found = json.find(def.Key);
        if (found == json.end() || found->is_null()) return;
        Read(*found, static_cast<Class&>(value).*(def.Pointer), Join(field, def.Key));
    }

    template <class T>
    void ReadVector(const Engine::Json& json, T& values, const std::string& field) {
        if (!json.is_array()) {
            Mismatch(field, "an array", json);
            return;
        }
        T result;
        result.reserve(json.size());
        size_t index = 0;
        for (const auto& item : json) {
            typename T::value_type element{};
            Read(item, element, Index(field, index++));
            result.push_back(std::move(element));
        }
        values = std::move(result);
    }

    // An enumeration that lists its members (GameEnumEntries, found by argument-dependent lookup)
    // is authored by member name or by value, and a value that names no member is an error;
    // any other enumeration by its integer value.
    template <class T>
    void ReadEnum(const Engine::Json& json, T& value, const std::string& field) {
        if constexpr (requires(T v) { GameEnumEntries(v); }) {
            const auto entries = GameEnumEntries(T{});
            if (json.is_string()) {
                const std::string name = json.get<std::string>();
                for (const auto& entry : entries) {
                    if (entry.Name == name) {
                        value = entry.Value;
                        return;
                    }
                }
                Error(field, "\"" + name.substr(0, 40) + "\" is not a " + ReaderDetail::ShortTypeName(typeid(T)));
                return;
            }
            if (!json.is_number_integer()) {
                Mismatch(field, "a member name or an integer", json);
                return;
            }
            const bool isUnsigned = json.is_number_unsigned();
            const int64_t number = isUnsigned ? 0 : json.get<int64_t>();
            if (!isUnsigned || json.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
                const int64_t raw = isUnsigned ? static_cast<int64_t>(json.get<uint64_t>()) : number;
                for (const auto& entry : entries) {
                    if (static_cast<int64_t>(entry.Value) == raw) {
                        value = entry.Value;
                        return;
                    }
                }
            }
            Error(field, ReaderDetail::Shown(json) + " is not a " + ReaderDetail::ShortTypeName(typeid(T)));
        } else {
            ReadEngineValue(json, value, field);
        }
    }

    template <class E>
    void ReadShared(const Engine::Json& json, std::shared_ptr<E>& value, const std::string& field);

    template <class T>
    void ReadNamedCopy(const Engine::Json& json, T& value, const std::string& field);

    template <class T>
    void ReadEngineValue(const Engine::Json& json, T& value, const std::string& field) {
        try {
            T read = value;
            Engine::FromJson(json, read);
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>) {
                if (read < 0) {
                    if (const char* kind = ReaderDetail::NonNegativeKind(field)) {
                        Error(field, ReaderDetail::NegativeMessage(kind, json));
                        return;
                    }
                }
            }
            value = std::move(read);
        } catch (const Engine::JsonError& e) {
            std::string message = e.what();
            // The engine prefixes nested keys (".x: ..."); they belong to the field path.
            if (!message.empty() && message[0] == '.') {
                auto colon = message.find(": ");
                if (colon != std::string::npos) {
                    Error(field + message.substr(0, colon), message.substr(colon + 2));
                    return;
                }
            }
            Error(field, message);
        }
    }

    SettingsLibrary* _library;
    SettingsReport& _report;
    std::string _file;
};

inline void SettingsCheck::Error(const std::string& field, std::string message) {
    _reader.Error(SettingsReader::Join(_prefix, field), std::move(message));
}
inline void SettingsCheck::Warning(const std::string& field, std::string message) {
    _reader.Warning(SettingsReader::Join(_prefix, field), std::move(message));
}
inline const std::string& SettingsCheck::File() const { return _reader.File(); }

// Plain numbers are read with their range checked: an authored 1e300 for a float is an error,
// not an infinity.
template <>
struct SettingsTraits<float> {
    static void Read(SettingsReader& reader, const Engine::Json& json, float& value, const std::string& field);
};
template <>
struct SettingsTraits<double> {
    static void Read(SettingsReader& reader, const Engine::Json& json, double& value, const std::string& field);
};

} // namespace Game::Settings

#include "game/shell/settings/loading/SettingsLibrary.h"
#include "game/shell/settings/loading/SettingsValueTraits.h"
