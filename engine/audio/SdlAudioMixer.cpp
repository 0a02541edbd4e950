/*
 * Runs the mixer on an SDL audio device. Open starts SDL's audio, opens the device and unpauses it
 * last; from then on SDL calls Callback on its own thread, which passes the buffer to Mix.
 */
#include "engine/audio/SdlAudioMixer.h"

#include <SDL.h>

namespace Engine {

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioMixer> mixer(new SdlAudioMixer());
    SDL_AudioSpec want{}, have{};
    want.freq = PreferredRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioMixer::Callback;
    want.userdata = mixer.get();
    // Only the rate may differ from the request; SDL converts the rest, so Callback can count on
    // stereo floats.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        if (error) *error = SDL_GetError();
        // _device is still 0 here, so the destructor will not do this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer->_device = device;
    mixer->_frequency = have.freq;
    // A device opens paused, so _frequency is set before the first callback reads it.
    SDL_PauseAudioDevice(device, 0);
    return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device); // waits for a running callback, so none outlives us
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudioMixer::CurrentDriver() {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

void SdlAudioMixer::Callback(void* self, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<SdlAudioMixer*>(self);
    // A stereo float frame takes 8 bytes, so 8192 bytes are 1024 frames.
    mixer->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), mixer->_frequency);
}

} // namespace Engine
