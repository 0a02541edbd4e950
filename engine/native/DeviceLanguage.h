#pragma once

#include "engine/app/OptionTable.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

// The languages a phone reports as its system language (the ones the game tells apart, and
// Unknown for every other).
enum class SystemLanguage { Unknown = 0, English, Japanese, Korean, Chinese, French, German, Spanish, Russian };

// The stand-in for the phone's system language. A desktop has none, so it is read, in this
// order, from a value set by a test, from the command line (`--language en|ja|ko`), from the
// environment's LANG ("ja_JP.UTF-8"), else English.
class DeviceLanguage {
public:
    static constexpr const char* OptionName = "--language";

    // The option row `--language en|ja|ko`, added to the executable's table.
    static std::vector<Engine::Option> CommandLineOptions();

    static SystemLanguage Current();
    // Tests: set the language the device reports; none goes back to the command line and LANG.
    static void SetForTests(std::optional<SystemLanguage> language);

    // "en", "ja_JP.UTF-8", "ko-KR", "C" ... to a language: English for an empty text, "C" and
    // "POSIX"; Unknown for a code the game does not tell apart.
    static SystemLanguage FromCode(std::string_view code);
    // "English", "Japanese", ...
    static const char* Name(SystemLanguage language);
};

} // namespace Engine
