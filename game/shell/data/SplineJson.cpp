/*
 * Converts road splines and their points to and from JSON. Writing emits every key, while reading
 * goes through ReadKey, which leaves a field as it was when its key is absent. Reading a spline
 * reads its points in turn, and errors gain a path on the way out. A failed read can leave the
 * target partly filled.
 */
#include "game/shell/data/SplineJson.h"

#include <string>

namespace Engine {

namespace {

// Leaves value untouched when the key is absent or null; otherwise converts it and prefixes any
// JsonError with the key.
template <typename T>
void ReadKey(const Json& json, const char* key, T& value) {
    auto found = json.find(key);
    if (found == json.end() || found->is_null()) return;
    try {
        FromJson(*found, value);
    } catch (const JsonError& e) {
        // A nested path is joined directly and a plain message gets a colon: under "Points",
        // "[2].Size: bad" becomes ".Points[2].Size: bad", while "bad" becomes ".Points: bad".
        throw JsonError(std::string(".") + key + (e.what()[0] == '[' || e.what()[0] == '.' ? "" : ": ") + e.what());
    }
}

} // namespace

Json JsonTraits<SplinePoint>::Write(const SplinePoint& point) {
    Json json = Json::object();
    json["Position"] = ToJson(point.Position);
    json["Tangent"] = ToJson(point.Tangent);
    json["Tangent2"] = ToJson(point.Tangent2);
    json["Normal"] = ToJson(point.Normal);
    json["Size"] = ToJson(point.Size);
    json["Color"] = ToJson(point.Color);
    return json;
}

void JsonTraits<SplinePoint>::Read(const Json& json, SplinePoint& point) {
    if (!json.is_object()) JsonDetail::Mismatch("an object", json);
    // A point given only by its position is a corner: its handles sit on it.
    const bool hasTangents = json.contains("Tangent") || json.contains("Tangent2");
    // Position comes first because the corner case copies it: a lone Position of (1, 0, 2) puts
    // both handles at (1, 0, 2).
    ReadKey(json, "Position", point.Position);
    if (!hasTangents) {
        point.Tangent = point.Position;
        point.Tangent2 = point.Position;
    }
    ReadKey(json, "Tangent", point.Tangent);
    ReadKey(json, "Tangent2", point.Tangent2);
    ReadKey(json, "Normal", point.Normal);
    ReadKey(json, "Size", point.Size);
    ReadKey(json, "Color", point.Color);
}

Json JsonTraits<Spline>::Write(const Spline& spline) {
    Json json = Json::object();
    json["Type"] = static_cast<int>(spline.Type);
    json["SampleRate"] = spline.SampleRate;
    json["Closed"] = spline.Closed;
    json["AverageDirections"] = spline.AverageDirections;
    json["Points"] = ToJson(spline.Points);
    return json;
}

void JsonTraits<Spline>::Read(const Json& json, Spline& spline) {
    if (!json.is_object()) JsonDetail::Mismatch("an object", json);
    int type = static_cast<int>(spline.Type);
    // Read as a plain int, starting from the current type, so the number is checked before it
    // becomes a SplineType.
    ReadKey(json, "Type", type);
    if (type != static_cast<int>(SplineType::Bezier) && type != static_cast<int>(SplineType::Linear))
        throw JsonError(".Type: " + std::to_string(type) + " is no spline type (0 Bezier, 1 Linear)");
    spline.Type = static_cast<SplineType>(type);
    ReadKey(json, "SampleRate", spline.SampleRate);
    ReadKey(json, "Closed", spline.Closed);
    ReadKey(json, "AverageDirections", spline.AverageDirections);
    ReadKey(json, "Points", spline.Points);
}

} // namespace Engine
