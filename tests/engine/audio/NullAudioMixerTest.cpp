/*
 * Checks the mixer that makes no sound but keeps time and a record of plays. Update moves its
 * clock and its playing voices forward, while Play starts a voice and records the source, clip,
 * volume and clock time. The record has a fixed capacity and drops its older half when full.
 */
#include "engine/audio/NullAudioMixer.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(NullAudioMixer, RecordsPlaysAndEndsClipsWithTime) {
    NullAudioMixer mixer;
    auto clip = AudioClip::Create("coin", 1000, 1, std::vector<float>(500, 0.1f)); // 0.5 s
    VoiceId v = mixer.CreateVoice("Pickup");
    // Nothing plays yet, but the clock moves, so the first play is recorded at 1.0 and the restart
    // at 1.25.
    mixer.Update(1.0);
    mixer.Play(v, clip, 0.7f, false);
    mixer.Update(0.25);
    EXPECT_TRUE(mixer.IsPlaying(v));
    EXPECT_NEAR(mixer.Time(v), 0.25, 1e-9);
    mixer.Play(v, clip, 0.7f, false); // restart
    // Counted from the restart this is 0.4 s of a 0.5 s clip; without the restart it would be 0.65
    // s and over.
    mixer.Update(0.4);
    EXPECT_TRUE(mixer.IsPlaying(v));
    mixer.Update(0.2);
    EXPECT_FALSE(mixer.IsPlaying(v));

    auto records = mixer.Played();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Source, "Pickup");
    EXPECT_EQ(records[0].Clip, "coin");
    EXPECT_FLOAT_EQ(records[0].Volume, 0.7f);
    EXPECT_DOUBLE_EQ(records[0].Time, 1.0);
    EXPECT_DOUBLE_EQ(records[1].Time, 1.25);
    EXPECT_EQ(mixer.PlayedClips(), (std::vector<std::string>{"coin", "coin"}));
    mixer.ClearRecords();
    EXPECT_TRUE(mixer.Played().empty());
}

TEST(NullAudioMixer, LoopsKeepPlaying) {
    NullAudioMixer mixer;
    VoiceId v = mixer.CreateVoice("music");
    mixer.Play(v, AudioClip::Create("theme", 10, 1, std::vector<float>(10, 0.0f)), 1.0f, true);
    mixer.Update(2.5);
    EXPECT_TRUE(mixer.IsPlaying(v));
    // The clip lasts 1 s, so 2.5 s is two full rounds and a half.
    EXPECT_NEAR(mixer.Time(v), 0.5, 1e-9);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

TEST(NullAudioMixer, TheRecordKeepsTheLatestPlaysAndAllocatesNothingOnceFull) {
    NullAudioMixer mixer;
    // The clip and voice names are too long for the usual inline buffer of std::string, so
    // building new strings for a play would show up as allocations.
    auto clip = AudioClip::Create("audio/Bullets/LongerHit", 1000, 1, std::vector<float>(10, 0.1f));
    VoiceId v = mixer.CreateVoice("Bullet(Clone) of the pool");
    const size_t total = NullAudioMixer::RecordCapacity + 10;
    Support::AllocationScope scope;
    for (size_t i = 0; i < total; ++i) {
        if (i == 1) scope.Restart(); // the first play makes the record's slots
        // The volume carries the play's index, which tells later which plays were kept.
        mixer.Play(v, clip, static_cast<float>(i) / static_cast<float>(total), false);
    }
    // Counted before Played is called, so the list it returns does not add to the number.
    EXPECT_EQ(scope.Allocations(), 0u);
    const auto records = mixer.Played();
    // Full at the capacity, the older half went: the latest plays stay, oldest first.
    ASSERT_EQ(records.size(), NullAudioMixer::RecordCapacity / 2 + 10);
    EXPECT_FLOAT_EQ(records.back().Volume, static_cast<float>(total - 1) / static_cast<float>(total));
    // The oldest play kept has index total minus size, which is half the capacity.
    EXPECT_FLOAT_EQ(records.front().Volume, static_cast<float>(total - records.size()) / static_cast<float>(total));
    EXPECT_EQ(records.front().Clip, "audio/Bullets/LongerHit");
    mixer.ClearRecords();
    EXPECT_TRUE(mixer.Played().empty());
}

} // namespace
} // namespace Engine
