/*
 * Drives a sound service through settings made in memory and reads the outcome from the null
 * mixer's records, the log and the audio sources on the container object. Requests go in through
 * PlaySound, mostly by way of PlayFrames, which spaces them one frame apart; the mixer notes the
 * clips that start, and the tests compare their paths or volumes. Resources and the engine's
 * random generator are shared static state, so the fixture resets the resources around a test, and
 * the seeded test sets its seed before it builds the service.
 */
#include "game/ui/sound/SoundService.h"

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "tests/game/ui/sound/SoundTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <map>

using namespace Game;
using namespace SoundTest;

namespace {

class SoundServiceTest : public ::testing::Test {
protected:
    // The runtime member is built before this body runs, so a frame can already be run here; a
    // test's first request comes at least one 1/60 s frame after the start.
    SoundServiceTest() {
        Engine::Resources::Reset();
        runtime.SetFrameDelta(1.0 / 60.0);
        runtime.RunFrame();
    }
    // Runs while the runtime member is still alive, and drops the clips the test registered so
    // that they do not reach the next test.
    ~SoundServiceTest() override { Engine::Resources::Reset(); }

    // n plays of the id, a frame apart, and the clips they played.
    std::vector<std::string> PlayFrames(SoundService& service, SoundID id, int n) {
        // Earlier plays are forgotten first, so the returned list covers this call alone and its
        // size tells how many requests got through.
        Mixer().ClearRecords();
        for (int i = 0; i < n; ++i) {
            service.PlaySound(id);
            runtime.RunFrame();
        }
        return Played();
    }

    Engine::Runtime runtime;
};

TEST_F(SoundServiceTest, BuildsOnePersistentSourcePerClipOnTheContainerObject) {
    SoundService service(MakeSettings({Entry(SoundID::CollectGem, {"a", "b", "c"}), Entry(SoundID::Confetti, {"d"}),
                                   Entry(SoundID::WallBreaking, {})}));
    SoundSourceContainer* container = service.Container();
    ASSERT_NE(container, nullptr);
    Engine::GameObject& object = container->GetGameObject();
    EXPECT_EQ(object.Name(), SoundService::ContainerName);
    EXPECT_EQ(object.GetScene().Name(), "DontDestroyOnLoad");
    const auto sources = object.GetComponents<Engine::AudioSource>();
    // Three clips, one clip and none: 3 + 1 + 0 sources.
    ASSERT_EQ(sources.size(), 4u);
    for (const Engine::AudioSource* source : sources) {
        EXPECT_FALSE(source->PlayOnAwake);
        EXPECT_FALSE(source->IsPlaying());
    }
    EXPECT_EQ(service.Player(SoundID::CollectGem)->SourceCount(), 3u);
    // An entry without clips is registered: it plays nothing and says nothing.
    ASSERT_NE(service.Player(SoundID::WallBreaking), nullptr);
    Engine::LogCapture log;
    EXPECT_TRUE(PlayFrames(service, SoundID::WallBreaking, 2).empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(SoundServiceTest, ClipsInTurnGoRoundInOrder) {
    SoundService service(MakeSettings({Entry(SoundID::CollectGem, {"a", "b", "c"})}));
    EXPECT_EQ(PlayFrames(service, SoundID::CollectGem, 7),
              (std::vector<std::string>{"test/a", "test/b", "test/c", "test/a", "test/b", "test/c", "test/a"}));
}

TEST_F(SoundServiceTest, RandomClipsNeverRepeatAtOnceAndOneClipAlwaysPlaysItself) {
    SoundService one(MakeSettings({Entry(SoundID::Footstep, {"only"}, 1.0f, 0.0f, true)}));
    // With a single clip the rule against repeats has to give way, or the second request would
    // find nothing to play.
    for (const std::string& clip : PlayFrames(one, SoundID::Footstep, 20)) EXPECT_EQ(clip, "test/only");

    SoundService three(MakeSettings({Entry(SoundID::Footstep, {"x", "y", "z"}, 1.0f, 0.0f, true)}));
    const auto played = PlayFrames(three, SoundID::Footstep, 300);
    ASSERT_EQ(played.size(), 300u);
    std::map<std::string, int> counts;
    for (size_t i = 0; i < played.size(); ++i) {
        ++counts[played[i]];
        if (i > 0) {
            EXPECT_NE(played[i], played[i - 1]) << i;
        }
    }
    EXPECT_EQ(counts.size(), 3u);
    // An even choice gives each clip about 100 of the 300 plays; the bound of 50 leaves wide room
    // for chance but still catches a clip that is hardly ever picked.
    for (const auto& [clip, count] : counts) EXPECT_GT(count, 50) << clip;
}

// The random choice follows the engine generator's state when the service is built: a seeded run
// gets the same clips each time, another seed other clips.
TEST_F(SoundServiceTest, TheRandomClipsFollowTheRunsSeed) {
    auto run = [&](int seed) {
        // The seed has to be set before the constructor runs, because the service takes its random
        // state from the generator at that point.
        Engine::Random::InitState(seed);
        SoundService service(MakeSettings({Entry(SoundID::Footstep, {"x", "y", "z"}, 1.0f, 0.0f, true)}));
        return PlayFrames(service, SoundID::Footstep, 40);
    };
    const auto first = run(3);
    EXPECT_EQ(run(3), first);
    EXPECT_NE(run(4), first);
}

TEST_F(SoundServiceTest, TheVolumeIsTheEntrysTimesTheRequests) {
    SoundService service(MakeSettings({Entry(SoundID::Obstacle, {"thud"}, 0.5f)}));
    Mixer().ClearRecords();
    service.PlaySound(SoundID::Obstacle, 0.8f);
    service.PlaySound(SoundID::Obstacle);
    const auto records = Mixer().Played();
    ASSERT_EQ(records.size(), 2u);
    // 0.5 from the entry times 0.8 from the request is 0.4; the second request names no volume and
    // gets the entry's 0.5 unchanged. Both play within one frame because the entry's interval is
    // 0.
    EXPECT_FLOAT_EQ(records[0].Volume, 0.4f);
    EXPECT_FLOAT_EQ(records[1].Volume, 0.5f);
}

// A minimum interval on unscaled time: a request inside it is dropped, not delayed, and the
// interval also holds right after start-up.
TEST_F(SoundServiceTest, ARequestInsideTheMinimumIntervalIsDropped) {
    SoundService service(MakeSettings({Entry(SoundID::GemsCounter, {"tick"}, 1.0f, 0.1f)}));
    Engine::Time::SetTimeScale(0.0f); // game time stands still; the interval does not care
    EXPECT_TRUE(PlayFrames(service, SoundID::GemsCounter, 1).empty()) << "inside the first interval after start-up";
    runtime.RunFrames(6); // past 0.1 s of unscaled time
    // Two requests 16 ms apart: one plays; the dropped one does not come later.
    EXPECT_EQ(PlayFrames(service, SoundID::GemsCounter, 2).size(), 1u);
    // These requests come 2, 3 and 4 frames after the last play, at most about 0.067 s, so they
    // fall inside the 0.1 s interval.
    EXPECT_TRUE(PlayFrames(service, SoundID::GemsCounter, 3).empty());
    runtime.RunFrames(2);
    // Now 7 frames, about 0.117 s, have passed since the last play. The last dropped request was
    // only 3 frames ago, so this also shows that a dropped request does not restart the interval.
    EXPECT_EQ(PlayFrames(service, SoundID::GemsCounter, 1).size(), 1u);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SoundServiceTest, BadEntriesAndMissingIdsAreLoggedAsTheServicesErrors) {
    // The capture has to exist before the service, since the bad entries are reported while the
    // service is being built.
    Engine::LogCapture log;
    SoundService service(MakeSettings({Entry(SoundID::None, {"n"}), Entry(SoundID::CollectGem, {"first"}),
                                   Entry(SoundID::CollectGem, {"second"})}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "<color=red>[SoundService] Trying to add sound without ID.</color>"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "<color=red>[SoundService] Trying to add sound twice. Sound ID = CollectGem</color>"));
    // The first entry of an id wins.
    EXPECT_EQ(PlayFrames(service, SoundID::CollectGem, 1), std::vector<std::string>{"test/first"});
    // The entry without an id and the duplicate leave no source behind; only the first CollectGem
    // clip has one.
    EXPECT_EQ(service.Container()->GetGameObject().GetComponents<Engine::AudioSource>().size(), 1u);
    // An id without an entry: the error each time, nothing played.
    const int before = log.Count(Engine::LogType::Error);
    EXPECT_TRUE(PlayFrames(service, SoundID::Confetti, 2).empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error), before + 2);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "<color=red>[SoundService] There is no sound with ID = Confetti</color>"));
}

TEST_F(SoundServiceTest, AClipThatCannotBeReadIsLeftOutWithTheResourcesError) {
    Engine::LogCapture log;
    SoundData data = Entry(SoundID::CollectKey, {"good"});
    // This path is added without registering a clip for it, unlike the ones that go through Entry.
    data.Sounds.emplace_back("test/absent");
    SoundService service(MakeSettings({data}));
    EXPECT_TRUE(log.Contains("test/absent"));
    // Two plays in a row give the good clip, so the missing one does not take up a silent turn.
    EXPECT_EQ(PlayFrames(service, SoundID::CollectKey, 2), (std::vector<std::string>{"test/good", "test/good"}));
}

TEST_F(SoundServiceTest, PlayingAgainRestartsTheClipAndPlayingAllocatesNothingOnceWarm) {
    SoundService service(MakeSettings({Entry(SoundID::Projectile, {"pew"})}));
    service.PlaySound(SoundID::Projectile);
    runtime.RunFrame();
    const Engine::AudioSource* source = service.Container()->GetGameObject().GetComponent<Engine::AudioSource>();
    // The frame has moved playback on from zero, so the zero read after the next request can only
    // come from a restart.
    EXPECT_GT(source->Time(), 0.0);
    service.PlaySound(SoundID::Projectile);
    EXPECT_EQ(source->Time(), 0.0);
    EXPECT_TRUE(source->IsPlaying());
    // The null mixer's record made its slots on the first play; later plays only reuse them.
    Support::AllocationScope scope;
    for (int i = 0; i < 50; ++i) service.PlaySound(SoundID::Projectile);
    EXPECT_EQ(scope.Allocations(), 0u);
}

} // namespace
