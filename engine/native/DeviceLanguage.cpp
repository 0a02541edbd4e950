/*
 * Settles the device language by asking its sources in order of precedence and stopping at the
 * first that answers. The option and LANG both pass through FromCode, which cuts a locale down to
 * its language part. Nothing is cached, so a test's override takes effect on the next call to
 * Current.
 */
#include "engine/native/DeviceLanguage.h"

#include "engine/app/AppOptions.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Engine {
namespace {

// -1: nothing set by a test.
std::atomic<int> g_testLanguage{-1};

} // namespace

std::vector<Option> DeviceLanguage::CommandLineOptions() {
    return {{OptionName, OptionParsers::OneOf({"en", "ja", "ko"}),
             "the system language the game believes the phone has (default: from $LANG, else English)"}};
}

SystemLanguage DeviceLanguage::Current() {
    int set = g_testLanguage.load();
    // Unknown is 0, so the comparison must include 0 for a test to be able to force it.
    if (set >= 0) return static_cast<SystemLanguage>(set);
    if (auto value = AppOptions::Current().Value(OptionName)) return FromCode(*value);
    const char* lang = std::getenv("LANG");
    // A string_view must not be built from null, so an unset LANG becomes an empty view, which
    // FromCode reads as English.
    return FromCode(lang ? std::string_view(lang) : std::string_view());
}

void DeviceLanguage::SetForTests(std::optional<SystemLanguage> language) {
    g_testLanguage.store(language ? static_cast<int>(*language) : -1);
}

SystemLanguage DeviceLanguage::FromCode(std::string_view code) {
    // The language part: up to the first '_', '-', '.' or '@'.
    std::string head;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the unsigned char cast.
        head.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // "C.UTF-8" also lands here, since its head is "c".
    if (head.empty() || head == "c" || head == "posix" || head == "en") return SystemLanguage::English;
    if (head == "ja") return SystemLanguage::Japanese;
    if (head == "ko") return SystemLanguage::Korean;
    if (head == "zh") return SystemLanguage::Chinese;
    if (head == "fr") return SystemLanguage::French;
    if (head == "de") return SystemLanguage::German;
    if (head == "es") return SystemLanguage::Spanish;
    if (head == "ru") return SystemLanguage::Russian;
    return SystemLanguage::Unknown;
}

const char* DeviceLanguage::Name(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::English: return "English";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Unknown: break;
    }
    return "Unknown";
}

} // namespace Engine
