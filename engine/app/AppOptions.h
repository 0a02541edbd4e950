#pragma once

#include "engine/app/OptionTable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The command line, parsed once at start-up against the executable's OptionTable and readable by
// every subsystem (Current()). The engine reads --headless, --frames N, --dt S and --editor into
// the fields below; the layer that adds a row reads its value by name. Options are written
// "--name value" or "--name=value"; a value may start with one dash ("--consent-delay -1").
struct AppOptions {
    std::string ProgramName;
    bool Headless = false;
    int64_t Frames = -1; // -1: until the app quits
    double FrameDelta = 1.0 / 60.0;
    bool Editor = false;
    std::vector<std::string> Positional;
    // The first thing wrong with the command line, naming the option; empty when it is sound.
    // The app refuses to start (exit status 2).
    std::string Error;
    bool HelpRequested = false;

    // The engine's rows, present in every table.
    static std::vector<Option> EngineOptions();

    static AppOptions Parse(int argc, const char* const* argv, const OptionTable& table);
    // Without the program name.
    static AppOptions Parse(const std::vector<std::string>& arguments, const OptionTable& table);
    static AppOptions Parse(const std::vector<std::string>& arguments); // the engine's table alone

    static const AppOptions& Current();
    static void SetCurrent(AppOptions options);

    // Whether the option was given (by its name with the dashes, "--hidden").
    bool Has(std::string_view name) const;
    // The value as written; nullopt when absent or a flag.
    std::optional<std::string> Value(std::string_view name) const;
    std::string ValueOr(std::string_view name, std::string fallback) const;
    // The parsed value of a whole-number row (IntValue) or of any number row (DoubleValue);
    // nullopt when absent or of another kind.
    std::optional<int64_t> IntValue(std::string_view name) const;
    std::optional<double> DoubleValue(std::string_view name) const;

private:
    struct Given {
        std::string Text;
        OptionValue Parsed;
    };
    std::map<std::string, Given, std::less<>> _values;
};

} // namespace Engine
