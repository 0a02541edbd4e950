#pragma once

#include "engine/json/Json.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// A field of a record that could not be read: its key, and why (the reader's message, which
// starts with the nested path when the fault lies deeper, "[2].Type: expected ...").
struct JsonFieldIssue {
    std::string Field;
    std::string Message;
};

namespace JsonDetail {

template <typename T, typename Class, typename Member>
void ReadFieldOrKeep(const Json& json, T& value, const JsonFieldDef<Class, Member>& field,
                     std::vector<JsonFieldIssue>& issues) {
    auto found = json.find(field.Key);
    if (found == json.end() || found->is_null()) return;
    Member& member = static_cast<Class&>(value).*(field.Pointer);
    if constexpr (std::is_copy_assignable_v<Member>) {
        // A nested record can fail half-way through: the whole field goes back as it was.
        Member kept = member;
        try {
            FromJson(*found, member);
        } catch (const JsonError& e) {
            member = std::move(kept);
            issues.push_back({field.Key, e.what()});
        }
    } else {
        try {
            FromJson(*found, member);
        } catch (const JsonError& e) {
            issues.push_back({field.Key, e.what()});
        }
    }
}

} // namespace JsonDetail

// Reads a record one field at a time, for stored documents where one damaged value must not
// cost the rest: a field whose value cannot be read (wrong kind, a number out of the field's
// range) keeps its current value and is listed in `issues`, and every other field still loads.
// Absent and null keys keep their values and unknown keys are ignored, as with FromJson.
// Throws JsonError only when the value is not an object at all.
template <JsonRecord T>
void ReadJsonFieldByField(const Json& json, T& value, std::vector<JsonFieldIssue>& issues) {
    if (!json.is_object()) JsonDetail::Mismatch("an object", json);
    std::apply([&](const auto&... fields) { (JsonDetail::ReadFieldOrKeep(json, value, fields, issues), ...); },
               T::JsonFields());
    if constexpr (requires { value.OnAfterJsonRead(); }) value.OnAfterJsonRead();
}

} // namespace Engine
