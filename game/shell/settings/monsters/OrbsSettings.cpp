/*
 * Finds orb data by type through a map that the first lookup builds from the listed entries, and
 * reports types listed more than once.
 */
#include "game/shell/settings/monsters/OrbsSettings.h"

#include <set>
#include <stdexcept>

namespace Game {

const OrbData& OrbsSettings::GetData(OrbType type) const {
    if (!_dictionary) {
        std::map<OrbType, size_t> byType;
        // emplace keeps the first entry of a type: with Orange at 0 and 2, index 0 stays and entry
        // 2 is unreachable.
        for (size_t i = 0; i < _data.size(); ++i) byType.emplace(_data[i].Type(), i);
        _dictionary = std::move(byType);
    }
    auto found = _dictionary->find(type);
    if (found == _dictionary->end()) throw std::out_of_range("[OrbsSettings] No orb data for " + ToString(type) + ".");
    return _data[found->second];
}

void OrbsSettings::Validate(Settings::SettingsCheck& check) const {
    std::set<OrbType> seen;
    for (size_t i = 0; i < _data.size(); ++i) {
        if (!seen.insert(_data[i].Type()).second) {
            check.Error(Settings::SettingsReader::Index("_data", i) + "._type", ToString(_data[i].Type()) + " is listed twice");
        }
    }
}

} // namespace Game
