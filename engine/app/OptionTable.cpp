/*
 * Holds the options a program accepts and the parsers that read their values. Each parser pairs a
 * check, which returns nullopt for bad text, with the wording AppOptions::Parse puts in its error.
 * Rows are added before parsing, and the usage and help are built from those same rows in the
 * order added. ExitBeforeStart then turns a parse result into output and an exit code, or lets the
 * program go on.
 */
#include "engine/app/OptionTable.h"

#include "engine/app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <stdexcept>

namespace Engine {
namespace {

// to_chars gives the shortest text that reads back as the same double: 10.0 shows as "10", where
// to_string would give "10.000000".
std::string Shown(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

std::optional<int64_t> ReadWhole(std::string_view text) {
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" would read as 12 without the
    // check on end. A number too large for int64_t sets error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ReadNumber(std::string_view text) {
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", so isfinite has to turn them away.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

namespace OptionParsers {

// The empty Parse function is what marks a flag for TakesValue.
OptionParser Flag() { return {}; }

OptionParser Whole(std::string valueName, int64_t min, int64_t max) {
    return {std::move(valueName), "a whole number from " + std::to_string(min) + " to " + std::to_string(max),
            [min, max](std::string_view text) -> std::optional<OptionValue> {
                auto value = ReadWhole(text);
                if (!value || *value < min || *value > max) return std::nullopt;
                return OptionValue(*value);
            }};
}

OptionParser Number(std::string valueName, double min, double max, bool minExcluded) {
    std::string expected = minExcluded ? "a number above " + Shown(min) + ", at most " + Shown(max)
                                       : "a number from " + Shown(min) + " to " + Shown(max);
    return {std::move(valueName), std::move(expected),
            [min, max, minExcluded](std::string_view text) -> std::optional<OptionValue> {
                auto value = ReadNumber(text);
                // With min 0 excluded and max 10, the text "0" is refused and "10" accepted,
                // matching the wording in expected.
                if (!value || *value > max || (minExcluded ? !(*value > min) : *value < min)) return std::nullopt;
                return OptionValue(*value);
            }};
}

OptionParser Text(std::string valueName) {
    return {std::move(valueName), "a non-empty text", [](std::string_view text) -> std::optional<OptionValue> {
                if (text.empty()) return std::nullopt;
                return OptionValue(std::string(text));
            }};
}

OptionParser OneOf(std::initializer_list<std::string> words) {
    std::vector<std::string> list(words);
    std::string valueName, expected = "one of";
    // The words a and b give the value name "a|b" and the expected text "one of a, b".
    for (size_t i = 0; i < list.size(); ++i) {
        valueName += (i ? "|" : "") + list[i];
        expected += (i ? ", " : " ") + list[i];
    }
    // The list is captured by copy because the initializer_list's own array does not outlive the
    // call.
    return {std::move(valueName), std::move(expected), [list](std::string_view text) -> std::optional<OptionValue> {
                if (std::find(list.begin(), list.end(), text) == list.end()) return std::nullopt;
                return OptionValue(std::string(text));
            }};
}

} // namespace OptionParsers

OptionTable::OptionTable(std::string program) : _program(std::move(program)) {
    // These rows go through Add like later ones, so a layer that reuses an engine name gets the
    // duplicate error.
    Add({HelpOption, OptionParsers::Flag(), "print this help and exit"});
    Add(AppOptions::EngineOptions());
}

OptionTable& OptionTable::Add(Option option) {
    // The size test comes first so that Name[2] exists; "--a" is the shortest valid name. A name
    // containing '=' could not be matched, since parsing cuts the token there.
    if (option.Name.size() < 3 || option.Name.compare(0, 2, "--") != 0 || option.Name[2] == '-' ||
        option.Name.find('=') != std::string::npos)
        throw std::logic_error("OptionTable: '" + option.Name + "' is not an option name (--name)");
    if (Find(option.Name)) throw std::logic_error("OptionTable: " + option.Name + " is in the table twice");
    _rows.push_back(std::move(option));
    return *this;
}

OptionTable& OptionTable::Add(const std::vector<Option>& options) {
    // Not all or nothing: if one row throws, those before it stay in the table.
    for (const Option& option : options) Add(option);
    return *this;
}

OptionTable& OptionTable::AcceptPositional(std::string valueName) {
    _positional = std::move(valueName);
    return *this;
}

// The pointer leads into _rows, so a later Add may leave it dangling.
const Option* OptionTable::Find(std::string_view name) const {
    for (const Option& option : _rows)
        if (option.Name == name) return &option;
    return nullptr;
}

std::string OptionTable::Usage() const {
    std::string line = "usage: " + _program;
    for (const Option& option : _rows) {
        line += " [" + option.Name;
        if (option.Parser.TakesValue()) line += " " + option.Parser.ValueName;
        line += "]";
    }
    if (!_positional.empty()) line += " " + _positional;
    return line;
}

std::string OptionTable::Help() const {
    std::vector<std::string> left;
    size_t width = 0;
    for (const Option& option : _rows) {
        left.push_back(option.Name + (option.Parser.TakesValue() ? " " + option.Parser.ValueName : ""));
        width = std::max(width, left.back().size());
    }
    std::string text = Usage() + "\n";
    // Pads each left column to the widest plus two: if the widest has 10 characters, "--help" is
    // followed by 6 spaces.
    for (size_t i = 0; i < _rows.size(); ++i)
        text += "  " + left[i] + std::string(width - left[i].size() + 2, ' ') + _rows[i].Help + "\n";
    return text;
}

std::optional<int> OptionTable::ExitBeforeStart(const AppOptions& options, std::ostream& out, std::ostream& err) const {
    // A help result from Parse carries no Error, so the order of these two tests does not hide
    // one.
    if (options.HelpRequested) {
        out << Help() << std::flush;
        return 0;
    }
    if (!options.Error.empty()) {
        err << _program << ": " << options.Error << "\n" << Usage() << std::endl;
        return 2;
    }
    return std::nullopt;
}

std::optional<int> OptionTable::ExitBeforeStart(const AppOptions& options) const {
    return ExitBeforeStart(options, std::cout, std::cerr);
}

} // namespace Engine
