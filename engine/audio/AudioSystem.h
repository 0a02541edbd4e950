#pragma once

#include "engine/audio/AudioMixer.h"

#include <memory>

namespace Engine {

class NullAudioMixer;
class SystemRegistry;

// The runtime's audio: owns the mixer and moves it on once per frame in the Audio phase.
// The mixer is the SDL2 device mixer in a windowed run, and the null mixer headless or under
// SDL's dummy audio driver (nothing would be heard; the null mixer keeps time with the frame
// clock, so runs stay reproducible) or when no device opens (with a warning).
class AudioSystem {
public:
    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current runtime's audio system, created on first use.
    static AudioSystem& Current();

    AudioMixer& Mixer() { return *_mixer; }
    const std::shared_ptr<AudioMixer>& SharedMixer() const { return _mixer; }
    // The null mixer when that is the one in use, else null.
    NullAudioMixer* Null() const;
    // Replaces the mixer (tests, device changes); sources take new voices on their next call.
    void UseMixer(std::shared_ptr<AudioMixer> mixer);

private:
    std::shared_ptr<AudioMixer> _mixer;
    SystemRegistry* _registry;
    int _step = 0;
};

} // namespace Engine
