/*
 * Holds the camera's follow offsets, smoothing speeds and transition durations as plain data, with
 * no checks of its own.
 */
#pragma once

#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The game camera's follow and transitions.
class CameraSettings {
public:
    float OffsetScale = 0.0f;
    float OffsetLerpSpeed = 0.0f;
    float BossFocusDuration = 0.0f;
    float ArenaReachingDuration = 0.0f;
    float GymArenaWinDuration = 0.0f;
    float FollowLerpSpeed = 0.0f;
    // Both offsets start as the zero vector, so the range between them has no extent until values
    // are authored.
    Engine::Vector3 FollowMinOffset{0.0f};
    Engine::Vector3 FollowMaxOffset{0.0f};

    ENGINE_JSON_FIELDS(CameraSettings, OffsetScale, OffsetLerpSpeed, BossFocusDuration, ArenaReachingDuration,
                       GymArenaWinDuration, FollowLerpSpeed, FollowMinOffset, FollowMaxOffset)
};
REFLECT_TYPE(CameraSettings);

} // namespace Game
