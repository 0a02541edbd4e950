#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

std::shared_ptr<const AudioClip> Ramp(int frames, int rate = 100, int channels = 1) {
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples.push_back((c == 0 ? 1.0f : -1.0f) * 0.01f * static_cast<float>(i + 1));
    return AudioClip::Create("ramp", rate, channels, samples);
}

std::vector<float> Mix(AudioMixer& mixer, int frames, int rate = 100) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames, rate);
    return out;
}

TEST(AudioMixer, MixesMonoOnBothSpeakersAndStopsAtTheEnd) {
    AudioMixer mixer;
    VoiceId v = mixer.CreateVoice("hero");
    mixer.Play(v, Ramp(3), 0.5f, false);
    EXPECT_TRUE(mixer.IsPlaying(v));
    auto out = Mix(mixer, 5);
    std::vector<float> expected{0.005f, 0.005f, 0.01f, 0.01f, 0.015f, 0.015f, 0, 0, 0, 0};
    for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(AudioMixer, StereoClipsKeepTheirChannels) {
    AudioMixer mixer;
    VoiceId v = mixer.CreateVoice("s");
    mixer.Play(v, Ramp(2, 100, 2), 1.0f, false);
    auto out = Mix(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.01f);
    EXPECT_FLOAT_EQ(out[1], -0.01f);
    EXPECT_FLOAT_EQ(out[3], -0.02f);
}

TEST(AudioMixer, LoopingWrapsAndPlayRestarts) {
    AudioMixer mixer;
    VoiceId v = mixer.CreateVoice("loop");
    mixer.Play(v, Ramp(2), 1.0f, true);
    auto out = Mix(mixer, 5);
    EXPECT_FLOAT_EQ(out[8], 0.01f); // frame 4 is the clip's first frame again
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(mixer.Time(v), 0.01, 1e-9);

    mixer.Play(v, Ramp(4), 1.0f, false); // a restart from the start, with the new clip
    EXPECT_EQ(mixer.Time(v), 0.0);
    out = Mix(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.01f);
}

TEST(AudioMixer, ResamplesToTheDeviceRate) {
    AudioMixer mixer;
    VoiceId v = mixer.CreateVoice("r");
    mixer.Play(v, Ramp(2, 50), 1.0f, false);
    auto out = Mix(mixer, 4, 100); // each clip frame lasts two device frames
    EXPECT_FLOAT_EQ(out[0], 0.01f);
    EXPECT_FLOAT_EQ(out[2], 0.015f); // halfway between the two frames
    EXPECT_FLOAT_EQ(out[4], 0.02f);
    EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(AudioMixer, VoicesSumAndALoudSumIsLimitedBelowFullScale) {
    AudioMixer mixer;
    auto loud = AudioClip::Create("loud", 100, 1, {0.8f, 0.8f});
    VoiceId a = mixer.CreateVoice("a"), b = mixer.CreateVoice("b");
    mixer.Play(a, loud, 1.0f, false);
    mixer.Play(b, loud, 0.25f, false);
    // 0.8 + 0.2 reaches full scale: the limiter holds it at its ceiling, the clipper bends it.
    const float limited = Mix(mixer, 1)[0];
    EXPECT_LT(limited, AudioMixer::LimiterCeiling);
    EXPECT_GT(limited, AudioMixer::SoftClipKnee);
    EXPECT_FLOAT_EQ(limited, AudioMixer::SoftClip(AudioMixer::LimiterCeiling));
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    mixer.DestroyVoice(a);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_FALSE(mixer.IsPlaying(a));
}

TEST(AudioMixer, MasterVolumeScalesTheSum) {
    AudioMixer mixer;
    VoiceId v = mixer.CreateVoice("m");
    mixer.Play(v, AudioClip::Create("c", 100, 1, {0.6f, 0.6f}), 1.0f, false);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.3f);
}

TEST(AudioMixer, SoftClipLeavesQuietSamplesAndNeverReachesFullScale) {
    for (float x : {0.0f, 0.25f, -0.5f, AudioMixer::SoftClipKnee}) EXPECT_EQ(AudioMixer::SoftClip(x), x) << x;
    float previous = AudioMixer::SoftClipKnee;
    for (float x : {0.75f, 0.9f, 1.0f, 2.0f, 40.0f, 1e30f}) {
        const float y = AudioMixer::SoftClip(x);
        EXPECT_GE(y, previous) << x; // never folds back
        EXPECT_LT(y, 1.0f) << x;
        EXPECT_EQ(AudioMixer::SoftClip(-x), -y) << x;
        previous = y;
    }
    EXPECT_EQ(AudioMixer::SoftClip(std::nanf("")), 0.0f);
}

// Forty loud voices at once, as a big battle with the win jingle on top can ask: the sum is
// turned down instead of clipping, and once it settles the wave keeps its shape.
TEST(AudioMixer, FortyLoudVoicesAtOnceDoNotClip) {
    const int rate = 48000;
    std::vector<float> sine(static_cast<size_t>(rate / 2));
    for (size_t i = 0; i < sine.size(); ++i) sine[i] = 0.8f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / rate);
    auto clip = AudioClip::Create("sine", rate, 1, sine);
    AudioMixer mixer;
    for (int i = 0; i < 40; ++i) mixer.Play(mixer.CreateVoice("v" + std::to_string(i)), clip, 1.0f, false);
    const int frames = rate / 4;
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Mix(out.data(), frames, rate);
    float loudest = 0.0f;
    for (float s : out) loudest = std::max(loudest, std::fabs(s));
    EXPECT_LT(loudest, 1.0f);
    EXPECT_GT(loudest, 0.5f); // turned down, not silenced
    // Settled (after 100 ms): the gain rides just under ceiling / peak of the sum, so every
    // sample is the plain sum scaled by about that gain: a clean sine again, no flat tops.
    const float settled = AudioMixer::LimiterCeiling / (40.0f * 0.8f);
    for (size_t i = static_cast<size_t>(rate / 10); i < static_cast<size_t>(rate / 10) + 300; ++i) {
        const float sum = 40.0f * sine[i];
        const float high = AudioMixer::SoftClip(std::fabs(sum) * settled * 1.01f), low = AudioMixer::SoftClip(std::fabs(sum) * settled * 0.97f);
        EXPECT_LE(std::fabs(out[2 * i]), high + 1e-4f) << i;
        EXPECT_GE(std::fabs(out[2 * i]), low - 1e-4f) << i;
        EXPECT_GE(out[2 * i] * sum, 0.0f) << i;
    }
}

TEST(AudioMixer, StopPauseAndUnknownVoices) {
    AudioMixer mixer;
    VoiceId v = mixer.CreateVoice("p");
    mixer.Play(v, Ramp(10), 1.0f, false);
    mixer.Pause(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.0f);
    mixer.UnPause(v);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.01f);
    mixer.Stop(v);
    EXPECT_FALSE(mixer.IsPlaying(v));
    mixer.Play(v, nullptr, 1.0f, false); // no clip: silent
    EXPECT_FALSE(mixer.IsPlaying(v));
    // Calls on a voice that does not exist change nothing.
    mixer.Play(999, Ramp(2), 1.0f, false);
    EXPECT_FALSE(mixer.IsPlaying(999));
    EXPECT_EQ(mixer.Time(999), 0.0);
}

} // namespace
} // namespace Engine
