/*
 * Holds the mixer that audio sources share and updates it in each frame's Audio phase. The mixer
 * is chosen once, at construction, and can be replaced later through UseMixer.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/app/Application.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/audio/SdlAudioMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"

#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

std::shared_ptr<AudioMixer> ChooseMixer() {
    if (Application::IsHeadless()) return std::make_shared<NullAudioMixer>();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // The dummy driver is treated like headless mode, so no device is opened.
    if (driver && std::strcmp(driver, "dummy") == 0) return std::make_shared<NullAudioMixer>();
    std::string error;
    if (auto device = SdlAudioMixer::Open(&error)) return std::shared_ptr<AudioMixer>(std::move(device));
    Log::Warning("Audio: no output device (" + error + "); sounds are not heard");
    return std::make_shared<NullAudioMixer>();
}

} // namespace

AudioSystem::AudioSystem() : _mixer(ChooseMixer()), _registry(&SystemRegistry::Current()) {
    // The callback reads _mixer at each call, so a replaced mixer is updated from the next Audio
    // phase on.
    _step = _registry->Register(FramePhase::Audio, "Audio mixer",
                                [this] { _mixer->Update(static_cast<double>(Time::UnscaledDeltaTime())); });
}

// The callback captures this, so it must be gone before the object is.
AudioSystem::~AudioSystem() { _registry->Unregister(_step); }

AudioSystem& AudioSystem::Current() { return SystemRegistry::Current().GetOrAdd<AudioSystem>(); }

NullAudioMixer* AudioSystem::Null() const { return dynamic_cast<NullAudioMixer*>(_mixer.get()); }

void AudioSystem::UseMixer(std::shared_ptr<AudioMixer> mixer) {
    // Null is ignored because the callback dereferences _mixer unchecked. Sources move to the new
    // mixer at their next Play or PrepareVoice.
    if (mixer) _mixer = std::move(mixer);
}

} // namespace Engine
