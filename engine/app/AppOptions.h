#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The command line, parsed once at start-up and readable by every subsystem (Current()).
// The engine reads --headless, --frames N, --dt S and --editor; every other option is kept
// as given ("--name value", "--name=value" or a bare "--flag") for the subsystem that owns it
// (--data-dir, --content-dir, --screenshot, --levels, --seed, --input, ...), never rejected.
struct AppOptions {
    std::string ProgramName;
    bool Headless = false;
    int64_t Frames = -1; // -1: until the app quits
    double FrameDelta = 1.0 / 60.0;
    bool Editor = false;
    std::vector<std::string> Positional;
    // Malformed values of the options read here ("--frames abc"); the app refuses to start.
    std::vector<std::string> Errors;

    static AppOptions Parse(int argc, const char* const* argv);
    static AppOptions Parse(const std::vector<std::string>& arguments); // without the program name

    static const AppOptions& Current();
    static void SetCurrent(AppOptions options);

    // Any option by its name with the dashes ("--seed").
    bool Has(std::string_view name) const;
    // Its value; empty for a bare flag; nullopt when absent.
    std::optional<std::string> Value(std::string_view name) const;
    std::string ValueOr(std::string_view name, std::string fallback) const;
    // Parsed values: nullopt when absent or not a number.
    std::optional<int64_t> IntValue(std::string_view name) const;
    std::optional<double> DoubleValue(std::string_view name) const;

private:
    std::map<std::string, std::string, std::less<>> _values;
};

} // namespace Engine
