/*
 * Checks command-line arguments against an OptionTable from left to right and stops at the first
 * error. Accepted values are stored by name in _values, and the engine's own are copied into plain
 * fields once the whole line has passed. A bad command line comes back as Error, so callers check
 * that before using the rest. SetCurrent replaces the single copy that Current hands out by
 * reference.
 */
#include "engine/app/AppOptions.h"

namespace Engine {
namespace {

// Built on first use, so Current returns the defaults if it is called before SetCurrent.
AppOptions& CurrentStorage() {
    static AppOptions options;
    return options;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// What the user wrote, for an error line: at most 40 characters, control bytes shown as '?'.
std::string Excerpt(std::string_view text) {
    constexpr size_t Limit = 40;
    std::string shown;
    // Without the cast, bytes of 0x80 and above are negative where char is signed, and UTF-8 text
    // would turn into question marks.
    for (char c : text.substr(0, Limit)) shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    if (text.size() > Limit) shown += "...";
    return shown;
}

std::string OneDashError(std::string_view token, const OptionTable& table) {
    // For "-frames=5" this builds "--frames=5" and cuts it to "--frames", which the table knows,
    // so the error can suggest it.
    std::string meant = "-" + std::string(token);
    if (auto equals = meant.find('='); equals != std::string::npos) meant.resize(equals);
    if (table.Find(meant)) return Excerpt(token) + ": options start with two dashes (" + meant + ")";
    return "unknown option " + Excerpt(token) + " (options start with two dashes)";
}

} // namespace

std::vector<Option> AppOptions::EngineOptions() {
    using namespace OptionParsers;
    return {
        {"--headless", Flag(), "run without a window, frames on the manual clock"},
        {"--frames", Whole("N", 0, 1'000'000'000), "frames to run, then quit (default: until the app quits)"},
        {"--dt", Number("S", 0.0, 10.0, true), "seconds per frame on the manual clock (default 1/60)"},
        {"--editor", Flag(), "run as in the editor (its controls and shortcuts)"},
    };
}

AppOptions AppOptions::Parse(int argc, const char* const* argv, const OptionTable& table) {
    std::vector<std::string> arguments;
    // A null entry becomes an empty string, because a std::string cannot be built from a null
    // pointer.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i] ? argv[i] : "");
    AppOptions options = Parse(arguments, table);
    if (argc > 0 && argv[0]) options.ProgramName = argv[0];
    return options;
}

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments) { return Parse(arguments, OptionTable()); }

AppOptions AppOptions::Parse(const std::vector<std::string>& arguments, const OptionTable& table) {
    AppOptions options;
    // Drops whatever was collected so far. The engine fields still hold their defaults at this
    // point, as they are filled after the loop.
    auto fail = [&options](std::string error) {
        options.Error = std::move(error);
        options._values.clear();
        options.Positional.clear();
        return options;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& token = arguments[i];
        if (token == "--") return fail("unexpected argument '--'");
        if (!StartsWith(token, "--")) {
            // A lone "-" passes this test and is treated as a positional word.
            if (token.size() > 1 && token[0] == '-') return fail(OneDashError(token, table));
            if (!table.AcceptsPositional()) return fail("unexpected argument '" + Excerpt(token) + "'");
            options.Positional.push_back(token);
            continue;
        }
        // Only the first '=' splits, so "--name=a=b" has the value "a=b". With no '=', substr
        // takes the whole token as the name.
        const size_t equals = token.find('=');
        const std::string name = token.substr(0, equals);
        const Option* row = table.Find(name);
        if (!row) return fail("unknown option " + Excerpt(name));
        if (name == OptionTable::HelpOption) {
            // A fresh object forgets the options before --help, and the arguments after it are not
            // read, even faulty ones. An error before it has already returned.
            AppOptions help;
            help.HelpRequested = true;
            return help;
        }
        if (options._values.count(name)) return fail(name + " is given twice");

        if (!row->Parser.TakesValue()) {
            if (equals != std::string::npos) return fail(name + " takes no value");
            // The entry holds std::monostate, so Has finds the flag while Value gives nullopt.
            options._values[name] = {};
            continue;
        }
        // A following argument that starts with two dashes is not taken as the value: "--dt
        // --editor" fails on --dt. "--frames -1" does reach the parser, which refuses it as below
        // 0. Taking the next argument also advances i, so it is not read again as an option.
        std::string value;
        if (equals != std::string::npos) value = token.substr(equals + 1);
        else if (i + 1 < arguments.size() && !StartsWith(arguments[i + 1], "--")) value = arguments[++i];
        else return fail(name + " needs a value (" + row->Parser.ValueName + ")");
        auto parsed = row->Parser.Parse(value);
        if (!parsed) return fail(name + " '" + Excerpt(value) + "': expected " + row->Parser.Expected);
        options._values[name] = {value, std::move(*parsed)};
    }

    options.Headless = options.Has("--headless");
    options.Editor = options.Has("--editor");
    if (auto frames = options.IntValue("--frames")) options.Frames = *frames;
    if (auto dt = options.DoubleValue("--dt")) options.FrameDelta = *dt;
    return options;
}

const AppOptions& AppOptions::Current() { return CurrentStorage(); }
void AppOptions::SetCurrent(AppOptions options) { CurrentStorage() = std::move(options); }

bool AppOptions::Has(std::string_view name) const { return _values.find(name) != _values.end(); }

std::optional<std::string> AppOptions::Value(std::string_view name) const {
    auto it = _values.find(name);
    if (it == _values.end() || std::holds_alternative<std::monostate>(it->second.Parsed)) return std::nullopt;
    return it->second.Text;
}

std::string AppOptions::ValueOr(std::string_view name, std::string fallback) const {
    auto value = Value(name);
    return value ? *value : std::move(fallback);
}

// A value from a Number row gives nullopt here, even if it was written as "2".
std::optional<int64_t> AppOptions::IntValue(std::string_view name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    if (auto* value = std::get_if<int64_t>(&it->second.Parsed)) return *value;
    return std::nullopt;
}

std::optional<double> AppOptions::DoubleValue(std::string_view name) const {
    auto it = _values.find(name);
    if (it == _values.end()) return std::nullopt;
    if (auto* value = std::get_if<double>(&it->second.Parsed)) return *value;
    if (auto* value = std::get_if<int64_t>(&it->second.Parsed)) return static_cast<double>(*value);
    return std::nullopt;
}

} // namespace Engine
