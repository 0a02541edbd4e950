/*
 * Keeps a table of voices and sums the playing ones into a stereo buffer. Play, Stop and the
 * setters change a voice's state under the lock; Mix reads that state, adds each voice's samples
 * and moves it on through Step, then runs the sum through the limiter and SoftClip. Advance moves
 * voices on in the same way without sound. Calls with an unknown voice id do nothing or return a
 * neutral value.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

VoiceId AudioMixer::CreateVoice(std::string owner) {
    std::lock_guard lock(_mutex);
    // Ids start at 1, which leaves 0 free for callers to mean no voice. They rise, so the map's
    // key order is the order of creation.
    VoiceId id = _nextVoice++;
    _voices[id].Owner = std::move(owner);
    return id;
}

void AudioMixer::DestroyVoice(VoiceId voice) {
    // Must stay above the lock: locals are destroyed in reverse order, so the mutex is released
    // before the clip is.
    std::shared_ptr<const AudioClip> release; // freed outside the lock
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    release = std::move(it->second.Clip);
    _voices.erase(it);
}

void AudioMixer::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    Voice& v = it->second;
    std::swap(v.Clip, clip); // the previous clip is released by `clip` after the lock
    v.Position = 0.0;
    v.Volume = volume;
    v.Loop = loop;
    v.Paused = false;
    // A clip without frames never counts as playing, so Step never takes a remainder by a zero
    // length.
    v.Playing = v.Clip && v.Clip->Frames() > 0;
    // The mutex is not recursive, so an override of OnPlay must not call the mixer's locking
    // methods. It is also told of clips without frames.
    if (v.Clip) OnPlay(v);
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    it->second.Playing = false;
    it->second.Paused = false;
    it->second.Position = 0.0;
}

void AudioMixer::Pause(VoiceId voice) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    // Playing stays true during a pause, so UnPause resumes at the same position; a stopped voice
    // cannot be paused.
    if (it != _voices.end() && it->second.Playing) it->second.Paused = true;
}

void AudioMixer::UnPause(VoiceId voice) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.Paused = false;
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.Volume = volume;
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.Loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second.Playing && !it->second.Paused;
}

double AudioMixer::Time(VoiceId voice) const {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it == _voices.end() || !it->second.Clip) return 0.0;
    // Frame 24000 of a 48000 Hz clip is 0.5 seconds. A voice that ran out reports the full length
    // until it is played, stopped or moved.
    return it->second.Position / it->second.Clip->Frequency();
}

void AudioMixer::SetTime(VoiceId voice, double seconds) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(voice);
    if (it == _voices.end() || !it->second.Clip) return;
    const AudioClip& clip = *it->second.Clip;
    double frames = std::max(0.0, seconds) * clip.Frequency();
    it->second.Position = std::min(frames, static_cast<double>(clip.Frames()));
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(_mutex);
    return _masterVolume;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(_mutex);
    // There is no upper bound: values above 1 amplify, and the limiter in Mix holds the sum down.
    _masterVolume = std::max(0.0f, volume);
}

size_t AudioMixer::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

// Moves a voice on by a number of clip frames: a looping voice wraps, another one stops at
// its end.
void AudioMixer::Step(Voice& voice, double frames) {
    double length = static_cast<double>(voice.Clip->Frames());
    voice.Position += frames;
    if (voice.Position < length) return;
    if (voice.Loop) {
        // With a length of 100, position 98.5 and a step of 3, a looping voice lands on 1.5.
        // Keeping the fraction avoids drift, and the remainder also covers steps longer than the
        // clip.
        voice.Position = std::fmod(voice.Position, length);
    } else {
        voice.Position = length;
        voice.Playing = false;
    }
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(_mutex);
    for (auto& [id, voice] : _voices) {
        if (!voice.Playing || voice.Paused) continue;
        Step(voice, seconds * voice.Clip->Frequency());
    }
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    if (frames <= 0) return;
    // Voices add into the buffer, so it starts at zero; whatever no voice reaches stays silent.
    std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
    std::lock_guard lock(_mutex);
    for (auto& [id, voice] : _voices) {
        if (!voice.Playing || voice.Paused) continue;
        const AudioClip& clip = *voice.Clip;
        // Clip frames per output frame: a 24000 Hz clip at a 48000 Hz output moves by 0.5, so each
        // clip frame spans two output frames.
        double step = static_cast<double>(clip.Frequency()) / sampleRate;
        float gain = voice.Volume * _masterVolume;
        // Playing is tested again for each frame because Step may end the voice partway through
        // the buffer.
        for (int i = 0; i < frames && voice.Playing; ++i) {
            // Linear interpolation between neighbouring clip frames resamples to the device rate.
            size_t f0 = static_cast<size_t>(voice.Position);
            // Position 10.25 gives frame 10 and a fraction of 0.25, hence a quarter of the way
            // from frame 10 to frame 11.
            double frac = voice.Position - static_cast<double>(f0);
            size_t f1 = f0 + 1;
            // Past the last frame a loop blends into frame 0, which keeps the seam smooth;
            // otherwise the last frame is held.
            if (f1 >= clip.Frames()) f1 = voice.Loop ? 0 : f0;
            if (clip.Channels() == 1) {
                // Mono (every clip the game makes): one interpolation for both speakers.
                const float a = clip.Sample(f0, 0), b = clip.Sample(f1, 0);
                const float value = gain * static_cast<float>(a + (b - a) * frac);
                out[2 * i] += value;
                out[2 * i + 1] += value;
            } else {
                // The output is stereo, so a clip with more than two channels is heard through its
                // first two.
                for (int c = 0; c < 2; ++c) {
                    float a = clip.Sample(f0, c), b = clip.Sample(f1, c);
                    out[2 * i + c] += gain * static_cast<float>(a + (b - a) * frac);
                }
            }
            Step(voice, step);
        }
    }
    // The limiter: a peak above the ceiling turns the gain down at once (so nothing passes it),
    // and the gain recovers at a fixed number of decibels a second when the sum falls again.
    const float release = static_cast<float>(std::pow(10.0, LimiterReleaseDbPerSecond / 20.0 / sampleRate));
    float gain = _limiterGain;
    for (int i = 0; i < frames; ++i) {
        float& left = out[2 * i];
        float& right = out[2 * i + 1];
        // Both sides share one gain, taken from the louder, so limiting does not shift the stereo
        // balance.
        const float peak = std::max(std::fabs(left), std::fabs(right));
        // Recovery comes before the peak test, so the raised gain is still checked against this
        // frame. At 48000 Hz it grows by a factor of about 1.000144 per frame.
        gain = std::min(1.0f, gain * release);
        // A peak of 1.9 at full gain sets the gain to 0.5. Silence never gets here, so there is no
        // division by zero.
        if (peak * gain > LimiterCeiling) gain = LimiterCeiling / peak;
        left = SoftClip(left * gain);
        right = SoftClip(right * gain);
    }
    _limiterGain = gain;
}

float AudioMixer::SoftClip(float x) {
    const float size = std::fabs(x);
    if (size <= SoftClipKnee) return x;
    // NaN fails the knee comparison above and ends here as silence; an infinity becomes the
    // ceiling with its sign.
    if (!std::isfinite(size)) return std::isnan(x) ? 0.0f : std::copysign(1.0f, x) * LimiterCeiling;
    const float room = 1.0f - SoftClipKnee;
    // The slope at the knee is 1, so the curve joins the straight part without a corner. An input
    // of 1.0 gives 0.7 + 0.3 * tanh(1), about 0.928.
    const float bent = SoftClipKnee + room * std::tanh((size - SoftClipKnee) / room);
    return std::copysign(std::min(bent, LimiterCeiling), x);
}

} // namespace Engine
