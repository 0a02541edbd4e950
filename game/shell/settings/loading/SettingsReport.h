#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Game::Settings {

// One finding of a settings load: the file (relative to the content folder), the field path
// inside it ("Presets[2].Type"; empty for the whole file) and what is wrong.
struct SettingsIssue {
    enum class Severity { Warning, Error };

    Severity Level = Severity::Error;
    std::string File;
    std::string Field;
    std::string Message;

    // "settings/LevelsSettings.json: RegularLoopStep: expected an integer, got string \"3\"".
    std::string Text() const;
};

// Everything a load found, in the order found. Warnings let the game start; errors do not.
class SettingsReport {
public:
    void Add(SettingsIssue issue) { _issues.push_back(std::move(issue)); }
    void Error(std::string file, std::string field, std::string message);
    void Warning(std::string file, std::string field, std::string message);

    const std::vector<SettingsIssue>& Issues() const { return _issues; }
    std::vector<SettingsIssue> Errors() const;
    std::vector<SettingsIssue> Warnings() const;
    bool HasErrors() const;
    // True when some issue of that severity names the file and field (tests, tools).
    bool Has(SettingsIssue::Severity level, const std::string& file, const std::string& field) const;

    // Every issue on the log stream: warnings as warnings, errors as errors.
    void Log() const;
    // The errors, one per line.
    std::string ErrorText() const;

private:
    std::vector<SettingsIssue> _issues;
};

// A settings load that found errors: the game cannot run with this data.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(SettingsReport report);
    const SettingsReport& Report() const { return _report; }

private:
    SettingsReport _report;
};

} // namespace Game::Settings
