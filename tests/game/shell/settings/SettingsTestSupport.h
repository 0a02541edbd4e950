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

// Every file of the authored content's settings folder and the built level files the level
// lists name, in memory, so that a test can change one.
inline Game::Settings::MemorySettingsSource AuthoredSettings() {
    Game::Settings::MemorySettingsSource source;
    const std::filesystem::path content = CRITTERHOLD_SOURCE_CONTENT_DIR;
    auto add = [&](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        source.Set(std::filesystem::relative(path, content).generic_string(), text.str());
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "settings")) {
        if (entry.is_regular_file()) add(entry.path());
    }
    for (const auto& entry : std::filesystem::directory_iterator(content / "levels")) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") add(entry.path());
    }
    return source;
}

} // namespace SettingsTest
