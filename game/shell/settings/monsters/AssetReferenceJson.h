#pragma once

#include "game/shell/assets/AssetReference.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <concepts>

namespace Game::Settings {

namespace ReaderDetail {
void ReadAssetReference(SettingsReader& reader, const Engine::Json& json, AssetReference& value, const std::string& field);
} // namespace ReaderDetail

// An asset reference (sprite, clip, template) is written {"m_AssetGUID": "...", "m_AssetPath":
// "Assets/Resources/..."}, or as its project path alone: "Assets/Resources/Monsters/Bat/BatSmall.prefab".
template <class T>
    requires std::derived_from<T, AssetReference>
struct SettingsTraits<T> {
    static void Read(SettingsReader& reader, const Engine::Json& json, T& value, const std::string& field) {
        ReaderDetail::ReadAssetReference(reader, json, value, field);
    }
};

} // namespace Game::Settings
