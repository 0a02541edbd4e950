/*
 * Checks when the audio ad controller asks for an ad and what makes it stop, by dispatching level
 * and game events through a context and reading a simulated ad service and the recording sink. The
 * constructor runs the controller, so each test begins with a live one that has seen no level
 * start.
 */
#include "LiveAdsTestSupport.h"

#include "game/monetization/liveads/AudioAdsController.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "platform/publisher/audioads/ZTAudioAds.h"

#include <gtest/gtest.h>

using namespace Game;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

class AudioAdsControllerTest : public ::testing::Test, protected LiveAdsTest::Fixture {
protected:
    AudioAdsControllerTest() {
        // Members are initialised before this body, so the simulated service exists here and is in
        // place before the controller is built.
        Zentrio::ZTAudioAds::Install(ads);
        controller = std::make_shared<AudioAdsController>(Model, *Camera);
        context = MakeContext();
        context->Run({controller});
    }
    // Counts over the whole sink, which is not cleared between starts, so callers compare the
    // count before and after an event.
    int Plays() const {
        int plays = 0;
        for (const auto& record : Sink->Records) plays += record.Name == "PlaySkippableAd" ? 1 : 0;
        return plays;
    }
    std::shared_ptr<Zentrio::SimulatedAudioAds> ads = std::make_shared<Zentrio::SimulatedAudioAds>();
    std::shared_ptr<AudioAdsController> controller;
    LiveAdsTest::Context* context = nullptr;
};

TEST_F(AudioAdsControllerTest, AnAdAtTheFirstStartAndEverySecondOne) {
    const bool expected[] = {true, false, true, false, true};
    for (int start = 0; start < 5; ++start) {
        const int before = Plays();
        context->DispatchEvent(LevelEvents::Started);
        EXPECT_EQ(Plays() - before, expected[start] ? 1 : 0) << start;
    }
    EXPECT_EQ(Sink->Records.front().Name, "SetCamera");
}

TEST_F(AudioAdsControllerTest, ARestartALoadOrAnInterstitialStopsThePlayingAd) {
    const Corvane::Essence::CorvaneEvent<>* stops[] = {&LevelEvents::Restart, &LevelEvents::Loaded, &GameEvents::ShowInterstitial};
    for (const auto* stop : stops) {
        context->DispatchEvent(LevelEvents::Started);
        // The every-second-start rule can carry over from the previous pass: if start 1 played,
        // start 2 is silent and start 3 plays. One extra start is therefore sent only when needed.
        if (!ads->IsPlaying()) context->DispatchEvent(LevelEvents::Started); // the skipped start
        ASSERT_TRUE(ads->IsPlaying());
        context->DispatchEvent(*stop);
        EXPECT_FALSE(ads->IsPlaying());
        EXPECT_FALSE(controller->IsAdRequested());
        // An unchanged record count shows that a repeated stop sends nothing more to the sink.
        const size_t records = Sink->Records.size();
        context->DispatchEvent(*stop); // nothing left to stop
        EXPECT_EQ(Sink->Records.size(), records);
    }
}

TEST_F(AudioAdsControllerTest, NothingPlaysAfterNoAds) {
    Model->SetNoAdsPurchased();
    for (int start = 0; start < 3; ++start) context->DispatchEvent(LevelEvents::Started);
    EXPECT_EQ(Plays(), 0);
}

} // namespace
