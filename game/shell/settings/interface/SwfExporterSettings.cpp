/*
 * Turns the stored input path into full input and output paths; an empty one gives empty results.
 */
#include "game/shell/settings/interface/SwfExporterSettings.h"

#include <filesystem>
#include <system_error>

namespace Game {

namespace {
// Uses the overload that reports through an error code, so a failure gives back the path as it was
// written and does not throw.
std::filesystem::path FullPath(const std::string& path) {
    std::error_code error;
    auto full = std::filesystem::absolute(path, error);
    return error ? std::filesystem::path(path) : full;
}
} // namespace

std::string SwfExporterSettings::InputSwfPath() const {
    if (_inputSwfPath.empty()) return {};
    return FullPath(_inputSwfPath).string();
}

std::string SwfExporterSettings::OutputJsonPath() const {
    if (_inputSwfPath.empty()) return {};
    // Only the extension changes: "clips/hero.swf" becomes a full path ending in
    // "clips/hero.json", beside the input.
    return FullPath(_inputSwfPath).replace_extension(".json").string();
}

} // namespace Game
