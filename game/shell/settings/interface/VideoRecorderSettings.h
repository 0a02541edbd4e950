#pragma once

#include "engine/reflect/Reflect.h"

#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The gameplay video recorder, a content tool (nothing in the game reads it).
class VideoRecorderSettings {
public:
    bool EnableRecording = false;
    bool EnableAudio = false;
    bool EnableLevelNumeration = false;
    bool CapFrameRate = false;
    float StopRecordingDelay = 0.0f;
    int FrameRate = 0;
    int Duration = 0;

    ENGINE_JSON_FIELDS(VideoRecorderSettings, EnableRecording, EnableAudio, EnableLevelNumeration, CapFrameRate,
                       StopRecordingDelay, FrameRate, Duration)
};
REFLECT_TYPE(VideoRecorderSettings);

} // namespace Game
