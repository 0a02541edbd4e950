#pragma once

#include "engine/json/JsonObjectMap.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Engine {

// JSON documents keep their keys in insertion order, so a record comes out in the order
// its fields are declared; an index beside the ordered entries keeps key lookups O(1), so
// reading or writing an object of n keys is O(n).
using Json = nlohmann::basic_json<JsonObjectMap>;

// Malformed JSON text, or a value of the wrong kind for a field (the message names the field).
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One serializable field of a record: its key and the member it reads and writes.
template <typename Class, typename Member>
struct JsonFieldDef {
    const char* Key;
    Member Class::*Pointer;
};

template <typename Class, typename Member>
constexpr JsonFieldDef<Class, Member> JsonField(const char* key, Member Class::*pointer) {
    return {key, pointer};
}

// A record declares its serializable fields once, in order, with a static JsonFields()
// returning a tuple of JsonField(...) entries (or with ENGINE_JSON_FIELDS below when the keys
// are the member names). A derived record may std::tuple_cat its base's fields with its own.
// A record with a public OnAfterJsonRead() has it called after every read (to sort or check).
template <typename T>
concept JsonRecord = requires { T::JsonFields(); };

// How a value type becomes JSON and back. Specialise for types of your own that are not
// records. Reading throws JsonError for a value of the wrong kind.
template <typename T, typename Enable = void>
struct JsonTraits;

template <typename T>
Json ToJson(const T& value) {
    return JsonTraits<T>::Write(value);
}

template <typename T>
void FromJson(const Json& json, T& value) {
    JsonTraits<T>::Read(json, value);
}

// Compact text (no indentation) unless an indent is given. Text that is not valid UTF-8
// is written with replacement characters rather than failing.
template <typename T>
std::string ToJsonText(const T& value, int indent = -1) {
    return ToJson(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

// The one way JSON from outside (stored documents, settings, levels, remote overrides) becomes
// a document. Malformed text, and arrays or objects nested deeper than ReadLimits::JsonDepth,
// throw JsonError; the depth is checked while parsing, so nothing ever walks a deeper document.
// A key that appears twice in one object is reported to `onDuplicateKey` with the path of its
// object ("entries", "_presets[2]"; empty at the top) and the last value wins.
using JsonDuplicateKeyHandler = std::function<void(const std::string& path, const std::string& key)>;
Json ParseJson(std::string_view text, const JsonDuplicateKeyHandler& onDuplicateKey);
// As above; a duplicate key is logged as a warning that names `source` (a file or stored key).
Json ParseJson(std::string_view text, std::string_view source);
Json ParseJson(std::string_view text);

// Reads the text into an existing value: keys that are absent keep the value's current fields.
template <typename T>
void FromJsonText(std::string_view text, T& value) {
    FromJson(ParseJson(text), value);
}

// A new value of T (default constructed) read from the text.
template <typename T>
T ParseJsonText(std::string_view text) {
    T value{};
    FromJsonText(text, value);
    return value;
}

namespace JsonDetail {

const char* KindName(const Json& json);
// The value's compact text cut to at most `limit` characters ("..." at the end when cut). Only
// what is shown is ever written, so a huge or deeply nested value costs no more than its excerpt.
std::string Excerpt(const Json& json, size_t limit = 40);
// A key or string shown in a message: quoted, escaped, at most `limit` characters.
std::string QuotedExcerpt(std::string_view text, size_t limit = 60);
[[noreturn]] void Mismatch(const char* expected, const Json& json);
// A float written through its shortest decimal text, so 0.1f is stored as 0.1.
double FloatToJsonNumber(float value);

} // namespace JsonDetail

template <>
struct JsonTraits<bool> {
    static Json Write(bool value) { return value; }
    static void Read(const Json& json, bool& value) {
        if (!json.is_boolean()) JsonDetail::Mismatch("a bool", json);
        value = json.get<bool>();
    }
};

template <typename T>
struct JsonTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Json Write(T value) { return value; }
    static void Read(const Json& json, T& value) {
        if (json.is_number_unsigned()) {
            auto v = json.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) JsonDetail::Mismatch("an integer in range", json);
            value = static_cast<T>(v);
        } else if (json.is_number_integer()) {
            auto v = json.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    JsonDetail::Mismatch("an integer in range", json);
            } else {
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    JsonDetail::Mismatch("an integer in range", json);
            }
            value = static_cast<T>(v);
        } else if (json.is_number_float()) {
            // A whole number written with a fraction part (3.0) is accepted.
            double v = json.get<double>();
            if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  v <= static_cast<double>(std::numeric_limits<T>::max())) ||
                static_cast<double>(static_cast<T>(v)) != v)
                JsonDetail::Mismatch("an integer", json);
            value = static_cast<T>(v);
        } else {
            JsonDetail::Mismatch("an integer", json);
        }
    }
};

template <>
struct JsonTraits<float> {
    static Json Write(float value) { return JsonDetail::FloatToJsonNumber(value); }
    static void Read(const Json& json, float& value) {
        if (!json.is_number()) JsonDetail::Mismatch("a number", json);
        value = static_cast<float>(json.get<double>());
    }
};

template <>
struct JsonTraits<double> {
    static Json Write(double value) { return value; }
    static void Read(const Json& json, double& value) {
        if (!json.is_number()) JsonDetail::Mismatch("a number", json);
        value = json.get<double>();
    }
};

template <>
struct JsonTraits<std::string> {
    static Json Write(const std::string& value) { return value; }
    static void Read(const Json& json, std::string& value) {
        if (!json.is_string()) JsonDetail::Mismatch("a string", json);
        value = json.get<std::string>();
    }
};

template <>
struct JsonTraits<Json> {
    static Json Write(const Json& value) { return value; }
    static void Read(const Json& json, Json& value) { value = json; }
};

// Enumerations are written as their integer values.
template <typename T>
struct JsonTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using Underlying = std::underlying_type_t<T>;
    static Json Write(T value) { return JsonTraits<Underlying>::Write(static_cast<Underlying>(value)); }
    static void Read(const Json& json, T& value) {
        Underlying raw{};
        JsonTraits<Underlying>::Read(json, raw);
        value = static_cast<T>(raw);
    }
};

template <typename T>
struct JsonTraits<std::vector<T>> {
    static Json Write(const std::vector<T>& values) {
        Json array = Json::array();
        for (const auto& item : values) array.push_back(ToJson(item));
        return array;
    }
    static void Read(const Json& json, std::vector<T>& values) {
        if (!json.is_array()) JsonDetail::Mismatch("an array", json);
        std::vector<T> result;
        result.reserve(json.size());
        size_t index = 0;
        for (const auto& item : json) {
            T element{};
            try {
                FromJson(item, element);
            } catch (const JsonError& e) {
                throw JsonError("[" + std::to_string(index) + "]" + (e.what()[0] == '[' || e.what()[0] == '.' ? "" : ": ") + e.what());
            }
            result.push_back(std::move(element));
            ++index;
        }
        values = std::move(result);
    }
};

template <typename T>
struct JsonTraits<std::map<std::string, T>> {
    static Json Write(const std::map<std::string, T>& values) {
        Json object = Json::object();
        for (const auto& [key, item] : values) object[key] = ToJson(item);
        return object;
    }
    static void Read(const Json& json, std::map<std::string, T>& values) {
        if (!json.is_object()) JsonDetail::Mismatch("an object", json);
        std::map<std::string, T> result;
        for (const auto& [key, item] : json.items()) {
            T element{};
            try {
                FromJson(item, element);
            } catch (const JsonError& e) {
                throw JsonError("." + key + (e.what()[0] == '[' || e.what()[0] == '.' ? "" : ": ") + e.what());
            }
            result.emplace(key, std::move(element));
        }
        values = std::move(result);
    }
};

// An absent value is null.
template <typename T>
struct JsonTraits<std::optional<T>> {
    static Json Write(const std::optional<T>& value) { return value ? ToJson(*value) : Json(nullptr); }
    static void Read(const Json& json, std::optional<T>& value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        T element{};
        FromJson(json, element);
        value = std::move(element);
    }
};

template <typename T>
struct JsonTraits<T, std::enable_if_t<JsonRecord<T>>> {
    static Json Write(const T& value) {
        Json object = Json::object();
        std::apply([&](const auto&... fields) { (WriteField(object, value, fields), ...); }, T::JsonFields());
        return object;
    }
    // Keys that are absent, or null, keep the field's current value; unknown keys are ignored.
    static void Read(const Json& json, T& value) {
        if (!json.is_object()) JsonDetail::Mismatch("an object", json);
        std::apply([&](const auto&... fields) { (ReadField(json, value, fields), ...); }, T::JsonFields());
        if constexpr (requires { value.OnAfterJsonRead(); }) value.OnAfterJsonRead();
    }

private:
    template <typename Class, typename Member>
    static void WriteField(Json& object, const T& value, const JsonFieldDef<Class, Member>& field) {
        object[field.Key] = ToJson(static_cast<const Class&>(value).*(field.Pointer));
    }
    template <typename Class, typename Member>
    static void ReadField(const Json& json, T& value, const JsonFieldDef<Class, Member>& field) {
        auto found = json.find(field.Key);
        if (found == json.end() || found->is_null()) return;
        try {
            FromJson(*found, static_cast<Class&>(value).*(field.Pointer));
        } catch (const JsonError& e) {
            throw JsonError(std::string(".") + field.Key + (e.what()[0] == '[' || e.what()[0] == '.' ? "" : ": ") + e.what());
        }
    }
};

// Vectors, rotations and colours as objects of their components.
template <>
struct JsonTraits<Vector2> {
    static Json Write(const Vector2& v);
    static void Read(const Json& json, Vector2& v);
};
template <>
struct JsonTraits<Vector3> {
    static Json Write(const Vector3& v);
    static void Read(const Json& json, Vector3& v);
};
template <>
struct JsonTraits<Vector4> {
    static Json Write(const Vector4& v);
    static void Read(const Json& json, Vector4& v);
};
template <>
struct JsonTraits<Vector2Int> {
    static Json Write(const Vector2Int& v);
    static void Read(const Json& json, Vector2Int& v);
};
template <>
struct JsonTraits<Vector3Int> {
    static Json Write(const Vector3Int& v);
    static void Read(const Json& json, Vector3Int& v);
};
template <>
struct JsonTraits<Quaternion> {
    static Json Write(const Quaternion& q);
    static void Read(const Json& json, Quaternion& q);
};
template <>
struct JsonTraits<Color> {
    static Json Write(const Color& c);
    static void Read(const Json& json, Color& c);
};

} // namespace Engine

// ENGINE_JSON_FIELDS(Type, a, b, c) declares the record's fields a, b, c under their own names.
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(type, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_HELPER(type, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_HELPER(type, first, ...) \
    ::Engine::JsonField(#first, &type::first) __VA_OPT__(, ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(type, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_HELPER
#define ENGINE_JSON_FIELDS(type, ...) \
    static constexpr auto JsonFields() { return std::make_tuple(ENGINE_JSON_FOR_EACH(type, __VA_ARGS__)); }
