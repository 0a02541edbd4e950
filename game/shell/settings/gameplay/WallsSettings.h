/*
 * Carries the layout, timing and final impulse of the multiplier walls as plain values read from
 * JSON, with no check or derived value in the class itself.
 */
#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "framework/datatypes/FloatRange.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The multiplier walls behind the arena.
class WallsSettings {
public:
    TemplateRef WallPrefab;
    // Zero until read, so a default-constructed object describes no walls.
    int TotalWalls = 0;
    float ShowWallDuration = 0.0f;
    float ShowWallDelay = 0.0f;
    float WallHeight = 0.0f;
    float WallsSpacing = 0.0f;
    float StopPhysicsDelay = 0.0f;
    Corvane::DataTypes::FloatRange LastWallImpulseRange;
    Engine::Vector3 ArenaOffset{0.0f};

    ENGINE_JSON_FIELDS(WallsSettings, WallPrefab, TotalWalls, ShowWallDuration, ShowWallDelay, WallHeight, WallsSpacing,
                       StopPhysicsDelay, LastWallImpulseRange, ArenaOffset)
};
REFLECT_TYPE(WallsSettings);

} // namespace Game
