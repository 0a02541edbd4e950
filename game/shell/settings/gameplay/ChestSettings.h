#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The chest at the end of bonus levels and its fireworks.
class ChestSettings {
public:
    Engine::Vector3 Position{0.0f};
    float FireworksInterval = 0.0f;
    float FireworksDelay = 0.0f;
    float FireworksLifetime = 0.6f;

    ENGINE_JSON_FIELDS(ChestSettings, Position, FireworksInterval, FireworksDelay, FireworksLifetime)
};
REFLECT_TYPE(ChestSettings);

} // namespace Game
