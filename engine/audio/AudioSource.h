#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

// Plays one clip through the runtime's mixer, on a voice of its own: playing again restarts
// the clip, and two sources never cut each other off. A disabled or destroyed source stops.
class AudioSource : public Behaviour<AudioSource> {
public:
    // Starts playing whenever the source becomes enabled and active (when it has a clip).
    bool PlayOnAwake = true;

    AudioSource() = default;
    // A copy takes the settings, not the voice: the clone plays on its own.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A new clip takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    // Clamped to 0..1; applies at once to a playing clip.
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // Makes the source's mixer voice now (it is otherwise made at the first Play), so that the
    // first Play of a pooled object allocates nothing. Plays nothing.
    void PrepareVoice();
    // Plays the clip from its start, restarting it when it plays.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    // Seconds into the clip.
    double Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The voice on the current mixer, made on first use (or when the mixer changed).
    AudioMixer* Voice(bool create);
    void Release();

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    std::weak_ptr<AudioMixer> _mixer;
    VoiceId _voice = 0;
};

} // namespace Engine
