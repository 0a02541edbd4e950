/*
 * Forwards playback calls to a mixer voice that is made on demand and held by id. Settings live in
 * the source and are handed over at each Play, so they can change before a voice exists. Voice
 * finds or makes the voice and moves it when the current mixer was replaced; Release gives it
 * back.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Engine {

// The voice id stays 0: with a shared id, destroying one source would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour<AudioSource>(other), PlayOnAwake(other.PlayOnAwake), _clip(other._clip), _volume(other._volume),
      _loop(other._loop) {}

AudioSource::~AudioSource() { Release(); }

AudioMixer* AudioSource::Voice(bool create) {
    auto mixer = _mixer.lock();
    if (World::TryCurrent()) {
        auto& current = AudioSystem::Current().SharedMixer();
        if (mixer != current) {
            // Calls that only adjust or stop leave the old voice alone; the next creating call
            // replaces it.
            if (!create) return nullptr;
            // Also resets the id to 0, which makes the code below create a voice on the new mixer.
            Release();
            mixer = current;
        }
    }
    if (!mixer) return nullptr;
    if (_voice == 0) {
        if (!create) return nullptr;
        _voice = mixer->CreateVoice(GetGameObject().Name());
        _mixer = mixer;
    }
    return mixer.get();
}

void AudioSource::Release() {
    // May run twice, from OnDestroy and the destructor; the cleared id makes the second call
    // harmless. The weak pointer covers a mixer that is already gone.
    if (auto mixer = _mixer.lock(); mixer && _voice != 0) mixer->DestroyVoice(_voice);
    _mixer.reset();
    _voice = 0;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* mixer = Voice(false)) mixer->SetVolume(_voice, _volume);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (AudioMixer* mixer = Voice(false)) mixer->SetLoop(_voice, _loop);
}

void AudioSource::PrepareVoice() { Voice(true); }

void AudioSource::Play() {
    if (AudioMixer* mixer = Voice(true)) mixer->Play(_voice, _clip, _volume, _loop);
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Voice(false)) mixer->Stop(_voice);
}

void AudioSource::Pause() {
    if (AudioMixer* mixer = Voice(false)) mixer->Pause(_voice);
}

void AudioSource::UnPause() {
    if (AudioMixer* mixer = Voice(false)) mixer->UnPause(_voice);
}

bool AudioSource::IsPlaying() const {
    // Asks the mixer that made the voice, even if another is current by now.
    auto mixer = _mixer.lock();
    return mixer && _voice != 0 && mixer->IsPlaying(_voice);
}

double AudioSource::Time() const {
    auto mixer = _mixer.lock();
    return mixer && _voice != 0 ? mixer->Time(_voice) : 0.0;
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && _clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Release(); }

} // namespace Engine
