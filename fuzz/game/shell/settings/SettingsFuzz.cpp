// Settings files as a designer might damage them: malformed JSON, values of the wrong kind, odd
// names of named assets. The loader must report, never crash or throw.

#include "engine/core/Log.h"
#include "game/shell/settings/GameSettingsCatalogue.h"
#include "game/shell/settings/loading/SettingsLoader.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetStderrEnabled(false), true);
    static_cast<void>(quiet);
    if (size == 0) return 0;
    const auto& catalogue = Game::GameSettingsCatalogue();
    const size_t entries = catalogue.Entries().size();
    const size_t choice = data[0] % (entries + 2);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    Game::Settings::MemorySettingsSource source;
    if (choice < entries) {
        source.Set("settings/" + catalogue.Entries()[choice].Name + ".json", text);
    } else if (choice == entries) {
        // A named formatter that a settings object refers to.
        source.Set("settings/formatters/Gems.json", text);
        source.Set("settings/UpgradesSettings.json", R"({"PriceFormatter": "Gems", "RoundRule": "Gems"})");
        source.Set("settings/rounding/Gems.json", text);
    } else {
        // The text as the name of a named asset.
        source.Set("settings/UpgradesSettings.json", R"({"PriceFormatter": )" + text + "}");
    }
    Game::Settings::SettingsReport report;
    auto objects = Game::Settings::SettingsLoader::Load(catalogue, source, report);
    Game::CheckGameSettings(objects, report);
    static_cast<void>(report.ErrorText());
    return 0;
}
