#pragma once

#include "engine/audio/AudioMixer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// The mixer on an SDL2 audio device: the device's thread pulls stereo float frames from the
// voice table.
class SdlAudioMixer : public AudioMixer {
public:
    // Opens the default output device; null (with the reason in *error) when SDL's audio
    // cannot start or no device opens.
    static std::unique_ptr<SdlAudioMixer> Open(std::string* error = nullptr);
    ~SdlAudioMixer() override;

    int DeviceFrequency() const { return _frequency; }
    // The name of SDL's current audio driver ("dummy" under SDL_AUDIODRIVER=dummy).
    static std::string CurrentDriver();

private:
    SdlAudioMixer() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t _device = 0;
    int _frequency = 0;
};

} // namespace Engine
