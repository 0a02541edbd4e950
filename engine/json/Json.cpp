/*
 * Supports JSON conversion in three ways: short excerpts of values for error messages, float to
 * double conversion that keeps decimals short, and reading and writing of vectors, quaternions and
 * colours as objects with one key per component. The readers first require an object, then read
 * each component by key. A component that fails to convert raises a JsonError carrying its key.
 */
#include "engine/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace JsonDetail {

const char* KindName(const Json& json) { return json.type_name(); }

namespace {

// Writes at most a little past `limit` characters of the value. Every array or object adds a
// bracket before its items, so the nesting walked is bounded by the limit too.
void WriteExcerpt(const Json& json, std::string& out, size_t limit);

// Copies no more of the text than can matter, so a huge string costs little. Escaping may still
// lengthen the piece, and callers trim the result.
void WriteStringExcerpt(std::string_view text, std::string& out, size_t limit) {
    // The min keeps the unsigned subtraction from wrapping when the output is already past the
    // limit.
    const size_t room = limit + 1 - std::min(out.size(), limit + 1);
    const bool cut = text.size() > room;
    Json piece(std::string(text.substr(0, room)));
    // The cut may fall inside a UTF-8 sequence; the replace handler substitutes a marker where the
    // default one would throw.
    std::string escaped = piece.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (cut) escaped.pop_back(); // an unfinished string has no closing quote
    out += escaped;
}

void WriteExcerpt(const Json& json, std::string& out, size_t limit) {
    if (out.size() > limit) return;
    if (json.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = json.begin(); it != json.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            WriteStringExcerpt(it.key(), out, limit);
            // Leaves the brackets open, which does not matter: the output is past the limit, so
            // Excerpt cuts off the tail.
            if (out.size() > limit) return;
            out += ':';
            WriteExcerpt(it.value(), out, limit);
        }
        out += '}';
    } else if (json.is_array()) {
        out += '[';
        bool first = true;
        for (auto it = json.begin(); it != json.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            WriteExcerpt(*it, out, limit);
        }
        out += ']';
    } else if (json.is_string()) {
        WriteStringExcerpt(json.get_ref<const std::string&>(), out, limit);
    } else {
        out += json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

} // namespace

std::string Excerpt(const Json& json, size_t limit) {
    // Leaves room for the three dots and keeps limit - 3 from wrapping below zero.
    if (limit < 4) limit = 4;
    std::string out;
    WriteExcerpt(json, out, limit);
    if (out.size() > limit) out = out.substr(0, limit - 3) + "...";
    return out;
}

// With a limit of 10 and twenty letters a, 11 letters are taken and the unfinished string is 12
// characters long. It is cut to the opening quote and five letters, and the dots and closing quote
// bring it to exactly 10.
std::string QuotedExcerpt(std::string_view text, size_t limit) {
    if (limit < 6) limit = 6;
    std::string out;
    WriteStringExcerpt(text, out, limit);
    if (out.size() > limit) out = out.substr(0, limit - 4) + "...\"";
    return out;
}

// Always throws, so callers need no return after it. A string "abc" where an object was wanted
// gives: expected an object, got string "abc".
void Mismatch(const char* expected, const Json& json) {
    throw JsonError(std::string("expected ") + expected + ", got " + KindName(json) + " " + Excerpt(json));
}

// Widening 0.1f directly gives 0.10000000149011612. Going through the shortest decimal that
// identifies the float gives the double 0.1, which prints as 0.1.
double FloatToJsonNumber(float value) {
    // NaN and infinities have no JSON number form, so they skip the decimal round trip.
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    // The decimal must read back as the same float; it always does but for double rounding
    // right at a float midpoint, where the exact value is kept instead.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

} // namespace JsonDetail

namespace {

template <typename T>
void ReadComponent(const Json& json, const char* key, T& target) {
    auto found = json.find(key);
    // A missing or null component keeps the value the target already has, so callers can preset
    // defaults.
    if (found == json.end() || found->is_null()) return;
    try {
        FromJson(*found, target);
    } catch (const JsonError& e) {
        // Puts the key in front of the message, as in ".x: ...", so the reader can tell which
        // component was wrong.
        throw JsonError(std::string(".") + key + ": " + e.what());
    }
}

void RequireObject(const Json& json) {
    // Needed because find on a value that is not an object just finds nothing: an array or number
    // would otherwise pass as an object with no components.
    if (!json.is_object()) JsonDetail::Mismatch("an object", json);
}

} // namespace

Json JsonTraits<Vector2>::Write(const Vector2& v) { return Json{{"x", ToJson(v.x)}, {"y", ToJson(v.y)}}; }
// Components are stored one by one, so when y is bad, x may already have been changed.
void JsonTraits<Vector2>::Read(const Json& json, Vector2& v) {
    RequireObject(json);
    ReadComponent(json, "x", v.x);
    ReadComponent(json, "y", v.y);
}

Json JsonTraits<Vector3>::Write(const Vector3& v) {
    return Json{{"x", ToJson(v.x)}, {"y", ToJson(v.y)}, {"z", ToJson(v.z)}};
}
void JsonTraits<Vector3>::Read(const Json& json, Vector3& v) {
    RequireObject(json);
    ReadComponent(json, "x", v.x);
    ReadComponent(json, "y", v.y);
    ReadComponent(json, "z", v.z);
}

Json JsonTraits<Vector4>::Write(const Vector4& v) {
    return Json{{"x", ToJson(v.x)}, {"y", ToJson(v.y)}, {"z", ToJson(v.z)}, {"w", ToJson(v.w)}};
}
void JsonTraits<Vector4>::Read(const Json& json, Vector4& v) {
    RequireObject(json);
    ReadComponent(json, "x", v.x);
    ReadComponent(json, "y", v.y);
    ReadComponent(json, "z", v.z);
    ReadComponent(json, "w", v.w);
}

// Integers are stored directly, as they need no shortest-decimal step.
Json JsonTraits<Vector2Int>::Write(const Vector2Int& v) { return Json{{"x", v.x}, {"y", v.y}}; }
void JsonTraits<Vector2Int>::Read(const Json& json, Vector2Int& v) {
    RequireObject(json);
    ReadComponent(json, "x", v.x);
    ReadComponent(json, "y", v.y);
}

Json JsonTraits<Vector3Int>::Write(const Vector3Int& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void JsonTraits<Vector3Int>::Read(const Json& json, Vector3Int& v) {
    RequireObject(json);
    ReadComponent(json, "x", v.x);
    ReadComponent(json, "y", v.y);
    ReadComponent(json, "z", v.z);
}

Json JsonTraits<Quaternion>::Write(const Quaternion& q) {
    return Json{{"x", ToJson(q.x)}, {"y", ToJson(q.y)}, {"z", ToJson(q.z)}, {"w", ToJson(q.w)}};
}
// The components are taken as given, without normalising, so a partial object can leave a
// quaternion that is not of unit length.
void JsonTraits<Quaternion>::Read(const Json& json, Quaternion& q) {
    RequireObject(json);
    ReadComponent(json, "x", q.x);
    ReadComponent(json, "y", q.y);
    ReadComponent(json, "z", q.z);
    ReadComponent(json, "w", q.w);
}

Json JsonTraits<Color>::Write(const Color& c) {
    return Json{{"r", ToJson(c.r)}, {"g", ToJson(c.g)}, {"b", ToJson(c.b)}, {"a", ToJson(c.a)}};
}
// Values are not clamped, and an object without "a" keeps the alpha already in the target.
void JsonTraits<Color>::Read(const Json& json, Color& c) {
    RequireObject(json);
    ReadComponent(json, "r", c.r);
    ReadComponent(json, "g", c.g);
    ReadComponent(json, "b", c.b);
    ReadComponent(json, "a", c.a);
}

} // namespace Engine
