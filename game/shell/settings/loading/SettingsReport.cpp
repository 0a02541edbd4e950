/*
 * Collects the findings of a load in one list and answers each query by scanning it, so results
 * follow the order in which issues were added. SettingsError carries a whole report as an
 * exception, with the errors as its message.
 */
#include "game/shell/settings/loading/SettingsReport.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Game::Settings {

// An issue with no field drops that part, giving "file: message" instead of an empty section
// between two colons.
std::string SettingsIssue::Text() const {
    std::string text = File;
    if (!Field.empty()) text += ": " + Field;
    return text + ": " + Message;
}

void SettingsReport::Error(std::string file, std::string field, std::string message) {
    _issues.push_back({SettingsIssue::Severity::Error, std::move(file), std::move(field), std::move(message)});
}

void SettingsReport::Warning(std::string file, std::string field, std::string message) {
    _issues.push_back({SettingsIssue::Severity::Warning, std::move(file), std::move(field), std::move(message)});
}

// The result holds copies, so it stays valid, but does not grow, when more issues are added.
std::vector<SettingsIssue> SettingsReport::Errors() const {
    std::vector<SettingsIssue> result;
    for (const auto& issue : _issues) {
        if (issue.Level == SettingsIssue::Severity::Error) result.push_back(issue);
    }
    return result;
}

std::vector<SettingsIssue> SettingsReport::Warnings() const {
    std::vector<SettingsIssue> result;
    for (const auto& issue : _issues) {
        if (issue.Level == SettingsIssue::Severity::Warning) result.push_back(issue);
    }
    return result;
}

bool SettingsReport::HasErrors() const {
    return std::any_of(_issues.begin(), _issues.end(),
                       [](const SettingsIssue& issue) { return issue.Level == SettingsIssue::Severity::Error; });
}

// File and field must match exactly: an empty field finds only issues about the whole file, not
// issues on its fields.
bool SettingsReport::Has(SettingsIssue::Severity level, const std::string& file, const std::string& field) const {
    return std::any_of(_issues.begin(), _issues.end(), [&](const SettingsIssue& issue) {
        return issue.Level == level && issue.File == file && issue.Field == field;
    });
}

void SettingsReport::Log() const {
    for (const auto& issue : _issues) {
        if (issue.Level == SettingsIssue::Severity::Error) {
            Engine::Log::Error("[Settings] " + issue.Text());
        } else {
            Engine::Log::Warning("[Settings] " + issue.Text());
        }
    }
}

std::string SettingsReport::ErrorText() const {
    std::string text;
    for (const auto& issue : _issues) {
        if (issue.Level != SettingsIssue::Severity::Error) continue;
        // The line break goes before each error except the first, so the text has none at the end
        // and is empty when there are only warnings.
        if (!text.empty()) text += "\n";
        text += issue.Text();
    }
    return text;
}

// The base class is initialised before the member, so ErrorText reads the report before it is
// moved into _report.
SettingsError::SettingsError(SettingsReport report)
    : std::runtime_error("Settings cannot be loaded:\n" + report.ErrorText()), _report(std::move(report)) {}

} // namespace Game::Settings
