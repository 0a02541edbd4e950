#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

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

TEST(AudioMixer, VoicesSumAndTheOutputIsClamped) {
    AudioMixer mixer;
    auto loud = AudioClip::Create("loud", 100, 1, {0.8f, 0.8f});
    VoiceId a = mixer.CreateVoice("a"), b = mixer.CreateVoice("b");
    mixer.Play(a, loud, 1.0f, false);
    mixer.Play(b, loud, 0.25f, false);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 1.0f);
    mixer.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.5f);
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    mixer.DestroyVoice(a);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_FALSE(mixer.IsPlaying(a));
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
