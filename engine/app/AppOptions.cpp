#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstdlib>

namespace Engine {
namespace {
AppOptions& CurrentStorage() {
    static AppOptions options;
    return options;
}

bool IsOptionName(std::string_view token) { return token.size() > 2 && token.substr(0, 2) == "--"; }

std::optional<int64_t> ParseInt(const std::string& text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Options of the engine that never take a value.
bool IsBareFlag(std::string_view name) { return name == "--headless" || name == "--editor"; }
} // namespace

AppOptions AppOptions::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    AppOptions options = Parse(arguments);
    if (argc > 0 && argv[0]) options.ProgramName = argv[0];
    return options;
}

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& token = arguments[i];
        if (!IsOptionName(token)) {
            options.Positional.push_back(token);
            continue;
        }
        std::string name = token, value;
        if (auto equals = token.find('='); equals != std::string::npos) {
            name = token.substr(0, equals);
            value = token.substr(equals + 1);
        } else if (!IsBareFlag(name) && i + 1 < arguments.size() && !IsOptionName(arguments[i + 1])) {
            value = arguments[++i];
        }
        options._values[name] = value;
    }

    options.Headless = options.Has("--headless");
    options.Editor = options.Has("--editor");
    if (auto frames = options.Value("--frames")) {
        auto parsed = ParseInt(*frames);
        if (!parsed || *parsed < 0) options.Errors.push_back("--frames: '" + *frames + "' is not a frame count");
        else options.Frames = *parsed;
    }
    if (auto dt = options.Value("--dt")) {
        auto parsed = ParseDouble(*dt);
        if (!parsed || !(*parsed > 0.0) || *parsed > 10.0)
            options.Errors.push_back("--dt: '" + *dt + "' is not a frame time in seconds (above 0, at most 10)");
        else options.FrameDelta = *parsed;
    }
    return options;
}

const AppOptions& AppOptions::Current() { return CurrentStorage(); }
void AppOptions::SetCurrent(AppOptions options) { CurrentStorage() = std::move(options); }

bool AppOptions::Has(std::string_view name) const { return _values.find(name) != _values.end(); }

std::optional<std::string> AppOptions::Value(std::string_view name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

std::string AppOptions::ValueOr(std::string_view name, std::string fallback) const {
    auto value = Value(name);
    return value && !value->empty() ? *value : std::move(fallback);
}

std::optional<int64_t> AppOptions::IntValue(std::string_view name) const {
    auto value = Value(name);
    return value ? ParseInt(*value) : std::nullopt;
}

std::optional<double> AppOptions::DoubleValue(std::string_view name) const {
    auto value = Value(name);
    return value ? ParseDouble(*value) : std::nullopt;
}

} // namespace Engine
