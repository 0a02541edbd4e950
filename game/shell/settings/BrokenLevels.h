#pragma once

#include "engine/reflect/AnyRef.h"
#include "game/shell/settings/loading/SettingsReport.h"
#include "game/shell/settings/loading/SettingsSource.h"

#include <vector>

namespace Game::Settings {

// A level file that cannot be read whole (malformed, truncated, an unknown enumeration member,
// missing) must not stop the game while the first regular level is sound: its issues leave the
// report (they are logged as errors here, naming the file and the field), its entry in the level
// lists is marked broken, and the levels service plays the first regular level in its place.
// With the first regular level broken, or no regular level, the report keeps every issue and the
// load stops as before.
void SetAsideBrokenLevels(const std::vector<Engine::AnyRef>& objects, const ISettingsSource& source, SettingsReport& report);

} // namespace Game::Settings
