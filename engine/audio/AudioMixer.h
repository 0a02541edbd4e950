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

    // The rate the game's clips are authored at and the device is asked for.
    static constexpr int PreferredRate = 48000;
    // The limiter's ceiling: the summed voices are turned down, instantly, so that no peak passes
    // it, and come back up by LimiterReleaseDbPerSecond once the sum falls (slowly enough that
    // the gain does not follow the wave itself: 0.07 dB over half a period at 440 Hz).
    static constexpr float LimiterCeiling = 0.95f;
    static constexpr float LimiterReleaseDbPerSecond = 60.0f;
    // Below this level a sample passes the soft clipper untouched; above it the clipper bends
    // the curve smoothly towards 1 without ever reaching it.
    static constexpr float SoftClipKnee = 0.7f;

    // Mixes `frames` interleaved stereo frames at `sampleRate` into out (overwritten) and
    // advances every playing voice. The sum goes through a limiter and a soft clipper, so many
    // loud voices at once get quieter instead of clipping: the output stays inside -1..1 and a
    // sum below SoftClipKnee is left as it is.
    void Mix(float* out, int frames, int sampleRate);
    // The soft clipper on its own: x below the knee unchanged, above it bent towards +-1.
    static float SoftClip(float x);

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
    float _limiterGain = 1.0f; // carried from one Mix call to the next
};

} // namespace Engine
