/*
 * Decides whether the errors of a settings load come only from level files or level entries and,
 * if so, takes them out of the report and flags those levels. It reads the level lists again as
 * raw JSON to learn which name stands at which position, then matches the errors to positions by
 * file name or by list index. Any error it cannot pin on a level makes it return early. Nothing is
 * changed before the last of these exits, so an early return leaves both the report and the level
 * data as they were.
 */
#include "game/shell/settings/BrokenLevels.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Game::Settings {

namespace {

constexpr const char* LevelsFile = "settings/LevelsSettings.json";
constexpr const char* LevelsFolder = "levels/";

// "levels/Level_3.json" -> "Level_3"; none for a file outside the levels folder.
std::optional<std::string> LevelName(const std::string& file) {
    const std::string folder = LevelsFolder;
    const std::string extension = ".json";
    // The rfind call is a prefix test. The size test demands at least one character for the name:
    // "levels/.json" has 12 characters, 7 for the folder and 5 for the extension, and is refused.
    if (file.rfind(folder, 0) != 0 || file.size() <= folder.size() + extension.size()) return std::nullopt;
    if (file.compare(file.size() - extension.size(), extension.size(), extension) != 0) return std::nullopt;
    return file.substr(folder.size(), file.size() - folder.size() - extension.size());
}

// "RegularLevels[2]" or "RegularLevels[2].x" -> {"RegularLevels", 2}.
std::optional<std::pair<std::string, size_t>> ListEntry(const std::string& field) {
    const auto open = field.find('[');
    const auto close = field.find(']', open == std::string::npos ? 0 : open);
    // In "RegularLevels[2]" the brackets are at 13 and 15, which leaves one character for the
    // index; "RegularLevels[]" has none and is refused.
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) return std::nullopt;
    try {
        return std::pair{field.substr(0, open), static_cast<size_t>(std::stoul(field.substr(open + 1, close - open - 1)))};
    } catch (const std::exception&) {
        // std::stoul throws when the text does not start with a number or the number is too large;
        // both count as no list entry.
        return std::nullopt;
    }
}

} // namespace

void SetAsideBrokenLevels(const std::vector<Engine::AnyRef>& objects, const ISettingsSource& source, SettingsReport& report) {
    LevelsSettings* levels = nullptr;
    for (const Engine::AnyRef& object : objects)
        if (auto* found = object.Get<LevelsSettings>()) levels = found;
    if (!levels || !report.HasErrors()) return;

    // The names the lists give, position by position.
    std::map<std::string, std::vector<std::string>> names;
    if (std::optional<std::string> text = source.ReadFile(LevelsFile)) {
        try {
            const Engine::Json json = Engine::ParseJson(*text);
            for (const char* list : {"RegularLevels", "CreativeLevels", "BonusLevels", "BossLevels", "GymLevels"}) {
                if (!json.is_object() || !json.contains(list) || !json[list].is_array()) continue;
                // An entry that is not a string still takes a slot, so later names keep the same
                // index as in the file.
                for (const Engine::Json& entry : json[list]) names[list].push_back(entry.is_string() ? entry.get<std::string>() : "");
            }
        } catch (const std::exception&) {
            return; // the list file itself is broken: that stops the load
        }
    }

    // Which files and which list positions the errors name.
    std::set<std::string> brokenFiles;
    std::set<std::pair<std::string, size_t>> brokenEntries;
    for (const SettingsIssue& issue : report.Errors()) {
        // Kept by name, not position, so a broken file marks every list position that names it.
        if (auto name = LevelName(issue.File)) brokenFiles.insert(*name);
        else if (issue.File == LevelsFile) {
            auto entry = ListEntry(issue.Field);
            if (!entry || !names.contains(entry->first)) return; // an error of the lists' own: not a level's
            brokenEntries.insert(*entry);
        } else {
            return; // other settings are broken: the load stops anyway, with everything reported
        }
    }

    auto isBroken = [&](const std::string& list, size_t index) {
        // With "Level_3" broken and RegularLevels holding "Level_1" and "Level_3", index 1 is
        // broken and index 0 is not. The bounds test covers lists with fewer names in the file
        // than loaded entries.
        const auto& listed = names[list];
        return brokenEntries.contains({list, index}) || (index < listed.size() && brokenFiles.contains(listed[index]));
    };
    if (levels->RegularLevels.empty() || isBroken("RegularLevels", 0)) return;

    for (auto [list, data] : {std::pair{"RegularLevels", &levels->RegularLevels}, std::pair{"CreativeLevels", &levels->CreativeLevels},
                              std::pair{"BonusLevels", &levels->BonusLevels}, std::pair{"BossLevels", &levels->BossLevels},
                              std::pair{"GymLevels", &levels->GymLevels}}) {
        for (size_t i = 0; i < data->size(); ++i) (*data)[i].IsBroken = isBroken(list, i);
    }
    // Each error left at this point belongs to a level, so the rebuilt report holds no errors,
    // only the milder issues in their old order.
    SettingsReport kept;
    for (const SettingsIssue& issue : report.Issues()) {
        if (issue.Level == SettingsIssue::Severity::Error) {
            Engine::Log::Error("[Settings] " + issue.Text() + " (the level is left out; the first regular level is played in its place)");
        } else {
            kept.Add(issue);
        }
    }
    report = std::move(kept);
}

} // namespace Game::Settings
