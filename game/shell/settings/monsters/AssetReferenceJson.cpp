/*
 * Reads an asset reference from a plain path string or from an object with a GUID and a path. Both
 * forms end in ReadPath, so the same check that a path stays inside the resources covers them.
 * Problems are reported to the reader, and the part concerned keeps its earlier value.
 */
#include "game/shell/settings/monsters/AssetReferenceJson.h"

#include "game/shell/settings/loading/ContentRef.h"

#include <tuple>

namespace Game::Settings::ReaderDetail {

namespace {
void ReadPath(SettingsReader& reader, const Engine::Json& json, AssetReference& value, const std::string& field) {
    if (!json.is_string()) {
        reader.Mismatch(field, "an asset path", json);
        return;
    }
    const std::string path = json.get<std::string>();
    // The load path (prefix and extension removed) must stay inside the content folder.
    const auto load = AssetReference::LoadPathOf(path);
    // An empty path skips the check and is stored as it is. For others the stripped load path is
    // tested, but the path is stored as authored.
    if (!path.empty() && (!load || !IsValidContentPath(*load))) {
        reader.Error(field, "\"" + path.substr(0, 60) + "\" is not a path inside the resources");
        return;
    }
    value.SetAssetPath(path);
}
} // namespace

void ReadAssetReference(SettingsReader& reader, const Engine::Json& json, AssetReference& value, const std::string& field) {
    if (json.is_string()) {
        ReadPath(reader, json, value, field);
        return;
    }
    if (!json.is_object()) {
        reader.Mismatch(field, "an asset path or a reference object", json);
        return;
    }
    reader.WarnUnknownKeys(json, field, [](const std::string& key) { return key == "m_AssetGUID" || key == "m_AssetPath"; });
    // The two keys are independent: a GUID of the wrong type is reported and the path is still
    // read.
    if (auto guid = json.find("m_AssetGUID"); guid != json.end() && !guid->is_null()) {
        if (!guid->is_string()) {
            reader.Mismatch(SettingsReader::Join(field, "m_AssetGUID"), "a string", *guid);
        } else {
            // The reference's declared fields give the member that holds the GUID.
            const auto fields = AssetReference::JsonFields();
            // This relies on the GUID being first in the reference's field list; putting another
            // field ahead of it would send the text to the wrong member.
            value.*(std::get<0>(fields).Pointer) = guid->get<std::string>();
        }
    }
    if (auto path = json.find("m_AssetPath"); path != json.end() && !path->is_null()) {
        ReadPath(reader, *path, value, SettingsReader::Join(field, "m_AssetPath"));
    }
}

} // namespace Game::Settings::ReaderDetail
