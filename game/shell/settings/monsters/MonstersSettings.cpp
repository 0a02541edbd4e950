/*
 * Builds an index of monster designs by type and answers lookups of designs, costs, health and
 * positions from the loaded settings. Initialize has to run before designs are looked up, because
 * the lookup sees only the index and not the list it came from. In a development version the index
 * also takes in special designs, read from files of their own. The other getters work on the
 * settings fields directly and do not need the index.
 */
#include "game/shell/settings/monsters/MonstersSettings.h"

#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsLibrary.h"

#include <set>
#include <stdexcept>

namespace Game {

// Starts from an empty index, so a repeated call rebuilds it. That releases special designs held
// only by the index, so references from GetMonsterData should not be kept across a call.
void MonstersSettings::Initialize(bool isDevVersion, const Settings::ISettingsSource* source) {
    _dataByType.clear();
    for (const auto& data : _data) {
        if (!data) continue;
        if (!_dataByType.emplace(data->Type, data).second) {
            throw std::logic_error("[MonstersSettings] The monster type " + ToString(data->Type) + " has two designs.");
        }
    }
    // Outside a development version the index holds just the designs of the settings list, and no
    // special file is read.
    if (!isDevVersion || VexlingsNames.empty()) return;
    const Settings::FolderSettingsSource content = Settings::FolderSettingsSource::FromContent();
    // Binds by reference to the caller's source or to the local content folder, which lives until
    // the function returns and so outlasts the library and readers below.
    const Settings::ISettingsSource& files = source ? *source : content;
    Settings::SettingsReport report;
    Settings::SettingsLibrary library(files, report);
    for (const auto& name : VexlingsNames) {
        const std::string path = "settings/" + VexlingsPath + name + ".json";
        std::optional<std::string> text;
        // A name that fails the check is never used to read a file. It leaves the text empty and
        // ends in the same exception as an absent file.
        if (Settings::SettingsLibrary::IsValidName(name)) text = files.ReadFile(path);
        if (!text) throw std::logic_error("[MonstersSettings] No special monster design at " + path + ".");
        auto data = std::make_shared<MonsterSettingsData>();
        Settings::SettingsReader reader(&library, report, path);
        if (auto json = library.Parse(path, *text)) reader.Read(*json, *data);
        // One report serves all the files, but the first file with errors ends the load. The
        // report can be moved out here because nothing uses it after the throw.
        if (report.HasErrors()) throw Settings::SettingsError(std::move(report));
        if (!_dataByType.emplace(data->Type, data).second) {
            throw std::logic_error("[MonstersSettings] The special monster " + ToString(data->Type) +
                                   " has a design already.");
        }
    }
    // Reached only when no file had errors, so just warnings can be left to log.
    report.Log();
}

// The design is shared, not copied: a change made through the returned reference is seen by every
// other holder of it, although this method is const.
MonsterSettingsData& MonstersSettings::GetMonsterData(MonsterType type) const {
    auto found = _dataByType.find(type);
    if (found == _dataByType.end()) {
        throw std::out_of_range("[MonstersSettings] No monster design for " + ToString(type) + ".");
    }
    return *found->second;
}

// Centres the row on x = 0: with a spacing of 2 and a total of 3, indexes 0, 1 and 2 stand at -2,
// 0 and 2. Bad monsters take the positive z offset and all other categories the negative one, so
// the teams stand on opposite sides of z = 0.
Engine::Vector3 MonstersSettings::GetFightPosition(int index, int total, MonsterCategory category) const {
    const float x = PositionSpacing * static_cast<float>(index) - PositionSpacing * static_cast<float>(total - 1) / 2.0f;
    const float z = category == MonsterCategory::Bad ? PositionOffset : -PositionOffset;
    return {x, 0.0f, z};
}

float MonstersSettings::GetHealthPoints(MonsterSize size) const {
    const auto index = static_cast<int>(size);
    // Also covers a list shorter than three values, where a valid size without an entry gets 0.
    if (index < 0 || index > 2 || index >= static_cast<int>(_healthPoints.size())) return 0.0f;
    return _healthPoints[static_cast<size_t>(index)];
}

int MonstersSettings::GetCost(MonsterSize size) const {
    switch (size) {
        case MonsterSize::Small: return SmallMonsterCost;
        case MonsterSize::Medium: return MediumMonsterCost;
        case MonsterSize::Large: return LargeMonsterCost;
    }
    return 0;
}

// maxIndex acts as the squad's size, not its highest index: 3 selects the large layout and any
// other value the small one. An index outside the layout, or past the end of a short list, gives
// the zero position.
SplinePosition MonstersSettings::GetSquadPosition(int index, int maxIndex) const {
    const auto& places = maxIndex == 3 ? _largeSquadOffset : _smallSquadOffset;
    const int slots = maxIndex == 3 ? 3 : 2;
    if (index < 0 || index >= slots || index >= static_cast<int>(places.size())) return SplinePosition(0.0f, 0.0f);
    return places[static_cast<size_t>(index)];
}

SplinePosition MonstersSettings::GetCenterSquadPosition() const {
    return _largeSquadOffset.empty() ? SplinePosition(0.0f, 0.0f) : _largeSquadOffset[0];
}

void MonstersSettings::Validate(Settings::SettingsCheck& check) const {
    // Written as a negated comparison so that NaN is rejected too, which a plain "<= 0" test would
    // let through.
    if (!(RunningSpeedZ > 0.0f)) check.Error("RunningSpeedZ", "must be above 0 (distance per fixed step)");
    // Both are per fixed step, without a time factor: a per-second value here is 60 times too much.
    if (LocalSpeed > 1.0f) check.Warning("LocalSpeed", "is distance per fixed step: above 1 is over 60 units/s");
    if (OffsetLerp < 0.0f || OffsetLerp > 1.0f) {
        check.Warning("OffsetLerp", "is the share of the side gap closed per fixed step: it is clamped to 0..1");
    }
    if (_healthPoints.size() != 3) check.Error("_healthPoints", "must hold three values (Small, Medium, Large)");
    for (size_t i = 0; i < _healthPoints.size(); ++i) {
        if (!(_healthPoints[i] > 0.0f)) check.Error(Settings::SettingsReader::Index("_healthPoints", i), "must be above 0");
    }
    if (_smallSquadOffset.size() != 2) check.Error("_smallSquadOffset", "must hold the two places of a squad of 2");
    if (_largeSquadOffset.size() != 3) check.Error("_largeSquadOffset", "must hold the three places of a squad of 3");
    std::set<MonsterType> seen;
    // Initialize skips empty entries and throws on a repeated type. Here both are reported as
    // errors with the index of the entry, and the loop goes on to the rest.
    for (size_t i = 0; i < _data.size(); ++i) {
        const std::string field = Settings::SettingsReader::Index("_data", i);
        if (!_data[i]) {
            check.Error(field, "names no monster design");
        } else if (!seen.insert(_data[i]->Type).second) {
            check.Error(field, ToString(_data[i]->Type) + " has a design already");
        }
    }
    std::string folder = VexlingsPath;
    // Drops one trailing slash before the path check, so "special/" is checked as "special".
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (!Settings::ReaderDetail::IsValidContentPath(folder)) {
        check.Error("VexlingsPath", "must be a folder inside the content's settings folder");
    }
}

} // namespace Game
