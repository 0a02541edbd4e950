/*
 * Turns the value of one command-line option into bound ad features. Parse is the single judge of
 * that value: the option table calls it to accept or refuse the text, and BindRequested calls it
 * again on the stored text to get the names. Features are bound in the order written.
 */
#include "game/monetization/liveads/DormantAdModules.h"

#include "engine/app/AppOptions.h"
#include "engine/core/Log.h"
#include "framework/context/ContextBase.h"
#include "game/monetization/liveads/AudioAdsFeature.h"
#include "game/monetization/liveads/LiveAdsFeature.h"

#include <algorithm>

namespace Game {

namespace {
constexpr const char* LiveAds = "LiveAds";
constexpr const char* AudioAds = "AudioAds";
} // namespace

std::optional<std::vector<std::string>> DormantAdModules::Parse(std::string_view value) {
    std::vector<std::string> names;
    size_t start = 0;
    // The bound is inclusive so that an empty last name is seen and refused: "LiveAds," has size
    // 8, the comma at 7 moves start to 8, and the empty name there gives nullopt.
    while (start <= value.size()) {
        const size_t comma = std::min(value.find(',', start), value.size());
        const std::string name(value.substr(start, comma - start));
        if (name != LiveAds && name != AudioAds) return std::nullopt;
        if (std::find(names.begin(), names.end(), name) != names.end()) return std::nullopt;
        names.push_back(name);
        // When no further comma was found, comma equals the size, so start passes it and the loop
        // ends.
        start = comma + 1;
    }
    return names;
}

std::vector<Engine::Option> DormantAdModules::CommandLineOptions() {
    Engine::OptionParser parser;
    parser.ValueName = "LIST";
    parser.Expected = "LiveAds, AudioAds or both, comma-separated";
    parser.Parse = [](std::string_view text) -> std::optional<Engine::OptionValue> {
        if (!Parse(text)) return std::nullopt;
        return Engine::OptionValue(std::string(text));
    };
    return {{Option, parser, "binds the ad modules the game leaves out (the in-game billboard, audio ads) to see them run"}};
}

std::vector<std::string> DormantAdModules::BindRequested(Corvane::Essence::ContextBase& context) {
    const auto value = Engine::AppOptions::Current().Value(Option);
    if (!value) return {};
    const auto names = Parse(*value);
    if (!names) return {};
    for (const std::string& name : *names) {
        if (name == LiveAds) context.BindFeature<LiveAdsFeature>();
        else context.BindFeature<AudioAdsFeature>();
    }
    std::string line = "[DormantAdModules] bound:";
    for (const std::string& name : *names) line += " " + name;
    Engine::Log::Info(line);
    return *names;
}

} // namespace Game
