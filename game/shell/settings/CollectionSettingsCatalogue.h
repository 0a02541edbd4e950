#pragma once

// The settings that hold sprite references, registered and checked from a translation unit of
// their own (their headers do not mix with the animation-clip headers of the run's settings).

#include "game/shell/data/MonsterEnums.h"
#include "game/shell/settings/loading/SettingsLoader.h"

#include <set>
#include <vector>

namespace Game::SettingsParts {

void AddMonstersServiceSettings(Settings::SettingsCatalogue& catalogue);
void AddHeroSkinSettings(Settings::SettingsCatalogue& catalogue);
void AddMonstersAvatarsSettings(Settings::SettingsCatalogue& catalogue);
void AddCharactersSettings(Settings::SettingsCatalogue& catalogue);
void AddSkinShopSettings(Settings::SettingsCatalogue& catalogue);

// Every monster the collection names must have a design (`designed`: the types of
// MonstersSettings' designs).
void CheckCollection(const std::vector<Engine::AnyRef>& objects, const std::set<MonsterType>& designed,
                     Settings::SettingsReport& report);

} // namespace Game::SettingsParts
