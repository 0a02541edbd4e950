#pragma once

#include "game/shell/settings/loading/SettingsLoader.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <memory>
#include <string>

namespace SettingsTest {

// Loads one settings class from "settings/<Name>.json" of the given files.
template <class T>
std::shared_ptr<T> LoadOne(const Game::Settings::MemorySettingsSource& source, Game::Settings::SettingsReport& report) {
    Game::Settings::SettingsLibrary library(source, report);
    Game::Settings::SettingsLoadContext context{source, report, library};
    return Game::Settings::SettingsLoader::LoadOne<T>(context, Engine::TypeOf<T>().Name());
}

template <class T>
std::shared_ptr<T> LoadText(const std::string& text, Game::Settings::SettingsReport& report) {
    Game::Settings::MemorySettingsSource source;
    source.Set("settings/" + Engine::TypeOf<T>().Name() + ".json", text);
    return LoadOne<T>(source, report);
}

} // namespace SettingsTest

#include <filesystem>
#include <fstream>
#include <sstream>

namespace SettingsTest {

// Every file of the authored content's settings folder, in memory, so that a test can change one.
inline Game::Settings::MemorySettingsSource AuthoredSettings() {
    Game::Settings::MemorySettingsSource source;
    const std::filesystem::path content = CRITTERHOLD_SOURCE_CONTENT_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "settings")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        source.Set(std::filesystem::relative(entry.path(), content).generic_string(), text.str());
    }
    return source;
}

} // namespace SettingsTest
