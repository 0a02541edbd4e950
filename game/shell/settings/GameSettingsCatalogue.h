#pragma once

#include "game/shell/settings/loading/SettingsLoader.h"
#include "game/shell/settings/loading/SettingsReport.h"

#include "engine/reflect/AnyRef.h"

#include <vector>

namespace Game {

// Every settings object of the game, in binding order: the run, the monsters, the interface,
// then the feature modules' settings.
const Settings::SettingsCatalogue& GameSettingsCatalogue();

// Checks across settings objects (what one object's data needs from another's), run once every
// object is loaded. `objects` are in catalogue order.
void CheckGameSettings(const std::vector<Engine::AnyRef>& objects, Settings::SettingsReport& report);

} // namespace Game
