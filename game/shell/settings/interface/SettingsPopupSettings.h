#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

#include <string>

namespace Game {

// The settings popup: where its legal-notice button leads.
class SettingsPopupSettings {
public:
    // An https address on one of our hosts whose path ends in "/legal-notice/".
    std::string PolicyURL = "https://critterhold.com/legal-notice/";

    // The address must be https and end in "/legal-notice/": the button opens it in the browser.
    void Validate(Settings::SettingsCheck& check) const;

    ENGINE_JSON_FIELDS(SettingsPopupSettings, PolicyURL)
};
REFLECT_TYPE(SettingsPopupSettings);

} // namespace Game
