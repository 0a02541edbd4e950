#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

struct AppOptions;

// A parsed option value: a flag, a whole number, a number or a text.
using OptionValue = std::variant<std::monostate, int64_t, double, std::string>;

// Checks and converts the text given for an option. ValueName is the placeholder in the usage
// ("N"); Expected says what a valid value is, for the error line ("a whole number from 1 to
// 16384"). A flag has neither and takes no value.
struct OptionParser {
    std::string ValueName;
    std::string Expected;
    std::function<std::optional<OptionValue>(std::string_view)> Parse;

    bool TakesValue() const { return static_cast<bool>(Parse); }
};

// The parsers an option row picks from. Numbers are read in the C locale, whole text only (no
// spaces, no hexadecimal, no infinities or NaN).
namespace OptionParsers {
OptionParser Flag();
OptionParser Whole(std::string valueName, int64_t min, int64_t max);
// A number from min to max; with minExcluded, above min.
OptionParser Number(std::string valueName, double min, double max, bool minExcluded = false);
// Any non-empty text (a file or folder name, an id).
OptionParser Text(std::string valueName);
// One of the given words, written exactly.
OptionParser OneOf(std::initializer_list<std::string> words);
} // namespace OptionParsers

// One command-line option: "--name", how its value is read, and its line of help.
struct Option {
    std::string Name;
    OptionParser Parser;
    std::string Help;
};

// The options an executable accepts: every layer that reads the command line adds its rows (the
// engine's are always there), and nothing outside the table is accepted. Parsing against it
// (AppOptions::Parse) refuses unknown options, single-dash ones, missing, malformed and
// out-of-range values, flags given a value and an option given twice; "--help" asks for the help.
class OptionTable {
public:
    static constexpr const char* HelpOption = "--help";

    // "--help" and the engine's options (AppOptions::EngineOptions).
    explicit OptionTable(std::string program = "critterhold");

    // A name already in the table is a programming error (std::logic_error).
    OptionTable& Add(Option option);
    OptionTable& Add(const std::vector<Option>& options);
    // Words without dashes are accepted (and kept in order) only when this names them ("render|ui").
    OptionTable& AcceptPositional(std::string valueName);

    const Option* Find(std::string_view name) const;
    const std::vector<Option>& Rows() const { return _rows; }
    const std::string& Program() const { return _program; }
    bool AcceptsPositional() const { return !_positional.empty(); }

    // "usage: critterhold [--help] [--frames N] ..." on one line.
    std::string Usage() const;
    // The usage and one line per option.
    std::string Help() const;

    // What a parsed command line ends in before the app starts: with --help, the help on out and 0;
    // with an error, the error line and the usage on err and 2; otherwise nothing (go on).
    std::optional<int> ExitBeforeStart(const AppOptions& options, std::ostream& out, std::ostream& err) const;
    std::optional<int> ExitBeforeStart(const AppOptions& options) const; // stdout, stderr

private:
    std::string _program;
    std::string _positional;
    std::vector<Option> _rows;
};

} // namespace Engine
