/*
 * Finds the colour preset of a gate type through an index map built on the first lookup, and
 * checks that the list covers each type once. The map mirrors _presets, so it has to be dropped
 * whenever that list changes.
 */
#include "game/shell/settings/gameplay/EvoGatesSettings.h"

#include <stdexcept>

namespace Game {

void EvoGatesSettings::InitPresets() const {
    std::map<EvoGateType, size_t> byType;
    // Indices rather than pointers are stored, so the map holds no addresses into the vector.
    for (size_t i = 0; i < _presets.size(); ++i) byType.emplace(_presets[i].Type, i); // a repeated type keeps its first
    _presetByType = std::move(byType);
}

const EvoGateColorPreset& EvoGatesSettings::GetColorPreset(EvoGateType type) const {
    // Filling the mutable map inside a const method has no lock here, so a first lookup must not
    // race with another.
    if (!_presetByType) InitPresets();
    auto found = _presetByType->find(type);
    if (found == _presetByType->end()) {
        throw std::out_of_range("[EvoGatesSettings] No colour preset for the evolution gate type " + ToString(type) + ".");
    }
    return _presets[found->second];
}

void EvoGatesSettings::Validate(Settings::SettingsCheck& check) const {
    // A separate map is used because the cached one drops repeats silently, while here each repeat
    // must be reported along with the index of the first.
    std::map<EvoGateType, size_t> seen;
    for (size_t i = 0; i < _presets.size(); ++i) {
        auto [at, added] = seen.emplace(_presets[i].Type, i);
        if (!added) {
            check.Error(Settings::SettingsReader::Index("_presets", i) + ".Type",
                        ToString(_presets[i].Type) + " has a preset already (at " + std::to_string(at->second) + ")");
        }
    }
    for (EvoGateType type : EnumMembers<EvoGateType>()) {
        if (!seen.count(type)) check.Error("_presets", "no colour preset for " + ToString(type) + " gates");
    }
}

} // namespace Game
