#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

using VoiceId = uint32_t;

// Mixes voices: one per audio source, each playing at most one clip. Every call is made on the
// main thread; a device may pull the mix from its own thread (SdlAudioMixer), so the voice
// table is guarded by a lock. Voices are mixed in the order they were created.
class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // owner: a name for records and logs (the source's object name).
    VoiceId CreateVoice(std::string owner);
    void DestroyVoice(VoiceId voice);

    // Starts the clip from its beginning, also when the voice is playing (a restart).
    // A null clip stops the voice.
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void UnPause(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip.
    double Time(VoiceId voice) const;
    void SetTime(VoiceId voice, double seconds);

    float MasterVolume() const;
    void SetMasterVolume(float volume);
    size_t VoiceCount() const;

    // Once per frame, with the frame's unscaled delta. Devices that pull the mix ignore it;
    // the null mixer advances its voices by it.
    virtual void Update(double unscaledDelta) { (void)unscaledDelta; }

    // Mixes `frames` interleaved stereo frames at `sampleRate` into out (overwritten) and
    // advances every playing voice. Output is clamped to -1..1.
    void Mix(float* out, int frames, int sampleRate);

protected:
    struct Voice {
        std::string Owner;
        std::shared_ptr<const AudioClip> Clip;
        double Position = 0.0; // in clip frames
        float Volume = 1.0f;
        bool Loop = false;
        bool Playing = false;
        bool Paused = false;
    };

    // Advances every playing voice by `seconds` without producing sound.
    void Advance(double seconds);
    // Called under the lock when Play starts a clip.
    virtual void OnPlay(const Voice& voice) { (void)voice; }

    mutable std::mutex _mutex;

private:
    static void Step(Voice& voice, double frames);

    std::map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
    float _masterVolume = 1.0f;
};

} // namespace Engine
