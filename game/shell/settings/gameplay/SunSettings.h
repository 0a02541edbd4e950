#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The sun's rotations for play, the hero's posing and the badges screen.
class SunSettings {
public:
    float ChangeAngleDuration = 1.0f;
    Engine::Quaternion PosingRotation = Engine::IdentityRotation();
    Engine::Quaternion DefaultRotation = Engine::IdentityRotation();
    Engine::Quaternion BadgeRotation = Engine::IdentityRotation();

    ENGINE_JSON_FIELDS(SunSettings, ChangeAngleDuration, PosingRotation, DefaultRotation, BadgeRotation)
};
REFLECT_TYPE(SunSettings);

} // namespace Game
