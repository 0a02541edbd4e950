/*
 * Cuts project paths down to a bare file name or to the path an asset is loaded by, trimming views
 * and copying only the result.
 */
#include "game/shell/assets/AssetReference.h"

#include <cstring>

namespace Game {

namespace {

// The extension of the path's file name ("." included), or empty.
std::string_view ExtensionOf(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    // A dot counts only inside the file name and past its first character: "Hats.v2/Cap" and
    // ".cap" have no extension, while "Cap.tar.gz" loses just ".gz".
    if (dot == std::string_view::npos || dot < nameStart || dot == nameStart) return {};
    return path.substr(dot);
}

} // namespace

std::string AssetReference::AssetNameOf(std::string_view path) {
    const size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name.remove_suffix(ExtensionOf(name).size());
    return std::string(name);
}

std::optional<std::string> AssetReference::LoadPathOf(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // A path outside the resources folder keeps its folders: "Art/Cap.png" gives "Art/Cap".
    if (path.starts_with(ResourcesPath)) path.remove_prefix(std::strlen(ResourcesPath));
    path.remove_suffix(ExtensionOf(path).size());
    return std::string(path);
}

std::string AssetReference::AssetName() const { return AssetNameOf(m_AssetPath); }

std::optional<std::string> AssetReference::GetAssetPath() const { return LoadPathOf(m_AssetPath); }

} // namespace Game
