#pragma once

#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>

namespace Game {

// Names a large asset by its GUID and its path in the project ("Assets/Resources/Hats/Cap.png"),
// so that settings can refer to assets that are loaded only when needed. Settings files write a
// reference as {"m_AssetGUID": "...", "m_AssetPath": "Assets/Resources/Hats/Cap.png"}.
class AssetReference {
public:
    static constexpr const char* ResourcesPath = "Assets/Resources/";

    AssetReference() = default;
    explicit AssetReference(std::string guid) : m_AssetGUID(std::move(guid)) {}
    virtual ~AssetReference() = default;

    virtual bool IsValid() const = 0;
    virtual std::type_index GetAssetType() const = 0;

    const std::string& AssetGUID() const { return m_AssetGUID; }
    const std::string& AssetPathInProject() const { return m_AssetPath; }
    void SetAssetPath(std::string path) { m_AssetPath = std::move(path); }
    // The file name without its folders and its extension ("Cap").
    std::string AssetName() const;
    // The path the resources load it from: the project path without the resources prefix at its
    // start and its extension at its end ("Hats/Cap"); none without a path.
    std::optional<std::string> GetAssetPath() const;

    static std::string AssetNameOf(std::string_view path);
    static std::optional<std::string> LoadPathOf(std::string_view path);

    static constexpr auto JsonFields() {
        return std::make_tuple(Engine::JsonField("m_AssetGUID", &AssetReference::m_AssetGUID),
                               Engine::JsonField("m_AssetPath", &AssetReference::m_AssetPath));
    }

protected:
    AssetReference(const AssetReference&) = default;
    AssetReference& operator=(const AssetReference&) = default;

    std::string m_AssetGUID;
    std::string m_AssetPath;
};

} // namespace Game
