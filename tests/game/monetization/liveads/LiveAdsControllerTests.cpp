/*
 * Runs the billboard controller through its life in simulated time: choosing services from the
 * remote configuration, rotating between them, showing a delivered ad, moving with the arena and
 * camera, and going away after the no-ads purchase. Tests set service behaviour and model state
 * first, call Start, then alternate events with stretches of frames and read the controller's
 * state. Timings are checked slightly before and after a deadline, so a frame of slack does not
 * matter.
 */
#include "LiveAdsTestSupport.h"

#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Transform.h"
#include "framework/popups/PopupsEvents.h"
#include "game/monetization/liveads/LiveAdsContainer.h"
#include "game/monetization/liveads/LiveAdsController.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <gtest/gtest.h>

using namespace Game;
using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

constexpr int FramesPerSecond = 60;

class LiveAdsControllerTest : public ::testing::Test, protected LiveAdsTest::Fixture {
protected:
    // The billboard's start for the given remote values, then a fresh level.
    void Start(const std::string& config, int refreshRate) {
        // The remote values are in place before the controller is built and told that the player
        // state has loaded. A switched-off billboard has no container, and then no level event is
        // sent from here.
        Remote(config, refreshRate);
        controller = std::make_shared<LiveAdsController>(Settings, Model, *Camera, *Level, *Brain);
        context = MakeContext();
        context->Run({controller});
        context->DispatchEvent(GameEvents::PlayerStateLoaded);
        if (controller->Container()) context->DispatchEvent(LevelEvents::Loaded);
    }
    // With no container the result is -99, which matches no service index, so a comparison fails
    // instead of following a null pointer.
    int Active() const { return controller->Container() ? controller->Container()->ActiveIndex() : -99; }
    // Adding a half rounds to the nearest frame. Without it a product such as 9.9 * 60 could land
    // just under 594 and lose a frame.
    void Seconds(double seconds) { Runtime.RunFrames(static_cast<int>(seconds * FramesPerSecond + 0.5)); }

    std::shared_ptr<LiveAdsController> controller;
    LiveAdsTest::Context* context = nullptr;
};

TEST_F(LiveAdsControllerTest, TheConfigurationNamesTheServicesInOrder) {
    struct Case {
        std::string Config;
        std::vector<int> Loop;
        bool Warned;
    };
    // Each digit from 1 to 3 becomes a zero-based index in the order written, so "312" gives 2, 0,
    // 1. Other characters are dropped with a single warning and the rest is kept: "1a2" gives 0,
    // 1. A lone "0" or an empty text gives an empty loop without a warning.
    const std::vector<Case> cases{{"312", {2, 0, 1}, false}, {"21", {1, 0}, false}, {"1", {0}, false},
                                  {"0", {}, false},          {"", {}, false},       {"1a2", {0, 1}, true},
                                  {"4", {}, true},           {"1 3", {0, 2}, true}, {"-1", {0}, true}};
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(LiveAdsController::ParseSdkLoop(c.Config), c.Loop) << c.Config;
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.Warned ? 1 : 0) << c.Config;
    }
}

TEST_F(LiveAdsControllerTest, SwitchedOffTheBillboardMakesNothingAndHearsNothing) {
    // Neither value names one of the three services, so the loop is empty in both passes.
    for (const char* config : {"0", "9"}) {
        Start(config, 10);
        EXPECT_FALSE(controller->IsInitialized()) << config;
        EXPECT_EQ(Engine::GameObject::FindObjectOfType<LiveAdsContainer>(false), nullptr) << config;
        // Start skipped the level event for lack of a container, so it is sent here to show that
        // the controller does not react.
        context->DispatchEvent(LevelEvents::Loaded);
        context->DispatchEvent(LevelEvents::Started);
        Seconds(1);
        EXPECT_EQ(controller->Container(), nullptr);
        controller->Dispose();
    }
}

TEST_F(LiveAdsControllerTest, NoBillboardAfterTheNoAdsPurchase) {
    Model->SetNoAdsPurchased();
    Start("123", 10);
    EXPECT_FALSE(controller->IsInitialized());
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<LiveAdsContainer>(false), nullptr);
}

TEST_F(LiveAdsControllerTest, EachServiceGetsTheRefreshPeriodInTurn) {
    // No service ever delivers here, so only the refresh period can move the loop. "21" makes it
    // start at index 1 and go on to 0.
    Services(-1, true, -1, true);
    Start("21", 10);
    ASSERT_NE(controller->Container(), nullptr);
    EXPECT_EQ(&controller->Container()->GetTransform().Parent()->GetGameObject(), &Level->GetGameObject());
    EXPECT_EQ(Active(), 1);
    Seconds(9.9);
    EXPECT_EQ(Active(), 1);
    // This reaches 10.1 seconds, just past the first period. Ten more reach 20.1, past the second.
    Seconds(0.2);
    EXPECT_EQ(Active(), 0);
    Seconds(10);
    EXPECT_EQ(Active(), 1); // wrapped round
    EXPECT_FALSE(controller->IsLoaded());
}

TEST_F(LiveAdsControllerTest, AFailedRequestMovesOnAtOnceAndRestartsThePeriod) {
    // The first service fails after one second and the other two never answer.
    Services(1.0, false, -1, true, -1, true);
    Start("123", 10);
    EXPECT_EQ(Active(), 0);
    Seconds(1.1);
    EXPECT_EQ(Active(), 1);
    // This reaches 10.9 seconds. A period counted from the start would have ended at 10, but one
    // counted from the failure at about 1 ends near 11, which the next 0.2 seconds pass.
    Seconds(9.8); // the period counts from the failure
    EXPECT_EQ(Active(), 1);
    Seconds(0.2);
    EXPECT_EQ(Active(), 2);
}

TEST_F(LiveAdsControllerTest, ADeliveryOnAnIdleLevelShowsOnlyWhenTheLevelStarts) {
    Services(-1, true, 0.5, true);
    Start("21", 10);
    Seconds(0.6);
    EXPECT_TRUE(controller->IsLoaded());
    EXPECT_TRUE(controller->IsAvailable());
    // A delivered ad is loaded and available, yet stays hidden until the level is in play. Its
    // border shows already.
    EXPECT_FALSE(controller->IsVisible());
    EXPECT_TRUE(controller->Container()->ActiveView()->IsBorderShown());
    // Two full refresh periods, enough for the index to have changed if rotation were still
    // running.
    Seconds(20); // loaded: no more rotation
    EXPECT_EQ(Active(), 1);
    // The state is set before the event, so a handler that reads the model finds the level in
    // play.
    Model->LevelState = LevelState::Gameplay;
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_TRUE(controller->IsVisible());
    context->DispatchEvent(LevelEvents::Completed);
    EXPECT_FALSE(controller->IsVisible());
    // The next level starts afresh: not loaded, rotating again from where it was.
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_FALSE(controller->IsLoaded());
}

TEST_F(LiveAdsControllerTest, ADeliveryDuringPlayShowsAtOnce) {
    Services(0.5, true);
    Start("1", 10);
    Model->LevelState = LevelState::Gameplay;
    context->DispatchEvent(LevelEvents::Started); // nothing in yet: nothing shows
    EXPECT_FALSE(controller->IsVisible());
    // The delivery at 0.5 seconds falls inside this stretch. No event is sent after it, so the
    // delivery itself makes the ad visible.
    Seconds(0.6);
    EXPECT_TRUE(controller->IsVisible());
    context->DispatchEvent(BattleEvents::Win);
    EXPECT_FALSE(controller->IsVisible());
}

TEST_F(LiveAdsControllerTest, TheArenaMovesTheBillboardToThePlaceOfItsLevelType) {
    struct Case {
        LevelType Type;
        const LiveAdsTransform* To;
    };
    // A gym level shares the battle place. The checks below compare addresses, so the current
    // transform must be the settings' own object, not merely one with equal values.
    const std::vector<Case> cases{{LevelType::Regular, &Settings->BattleTransform},
                                  {LevelType::Gym, &Settings->BattleTransform},
                                  {LevelType::Boss, &Settings->BossTransform},
                                  {LevelType::Bonus, &Settings->BonusTransform}};
    Start("1", 10);
    for (const Case& c : cases) {
        Model->LevelType = c.Type;
        // Loading a level puts the billboard back at the default place, so each case starts its
        // move from there.
        context->DispatchEvent(LevelEvents::Loaded);
        EXPECT_EQ(&controller->CurrentTransform(), &Settings->DefaultTransform);
        context->DispatchEvent(GameEvents::ArenaReached);
        // Half of the one-second move: for a regular level x goes from 3 to 4 and should be near
        // 3.5. The further 0.6 seconds pass the end of the move.
        Seconds(0.5);
        const LiveAdsTransform& half = controller->CurrentTransform();
        const Engine::Vector3 middle = (Settings->DefaultTransform.Position + c.To->Position) * 0.5f;
        EXPECT_NEAR(half.Position.x, middle.x, 0.1f) << ToString(c.Type);
        Seconds(0.6);
        EXPECT_EQ(&controller->CurrentTransform(), c.To) << ToString(c.Type);
    }
    // The last case left the billboard at the bonus place, so this win has a real move back to
    // make.
    context->DispatchEvent(BattleEvents::GymArenaWin);
    Seconds(1.1);
    EXPECT_EQ(&controller->CurrentTransform(), &Settings->DefaultTransform);
}

TEST_F(LiveAdsControllerTest, TheBillboardFollowsTheCamera) {
    Start("1", 10);
    Model->CameraPosition = {1.0f, 5.0f, -3.0f};
    Camera->GetTransform().SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    // Called directly, so no frame has to run between moving the camera and reading the billboard.
    controller->PlaceBillboard();
    const Engine::Transform& board = controller->Container()->GetTransform();
    // (3, 1, 10) turned a quarter to the right: forward is +x.
    EXPECT_NEAR(board.Position().x, 1.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(board.Position().y, 5.0f + 1.0f, 1e-3f);
    EXPECT_NEAR(board.Position().z, -3.0f - 3.0f, 1e-3f);
    // The camera's turn of 90 degrees and the default place's own 18 add up.
    EXPECT_NEAR(Engine::Rotation::ToEuler(board.Rotation()).y, 108.0f, 1e-2f);
}

TEST_F(LiveAdsControllerTest, TheSecondServiceHearsOfMenus) {
    Start("2", 10);
    const auto& sdkB = Zentrio::ZTIGAds::Service(Zentrio::IGAdsSdk::SdkB);
    // The win popup does not count as a menu, while the settings popup switches menu mode on and
    // off.
    context->DispatchEvent(Corvane::Popups::PopupsEvents::Show, std::string("Win"));
    EXPECT_FALSE(sdkB.IsMenuMode());
    context->DispatchEvent(Corvane::Popups::PopupsEvents::Show, std::string("Settings"));
    EXPECT_TRUE(sdkB.IsMenuMode());
    context->DispatchEvent(Corvane::Popups::PopupsEvents::Hide, std::string("Settings"));
    EXPECT_FALSE(sdkB.IsMenuMode());
    EXPECT_EQ(sdkB.Camera(), Camera);
}

TEST_F(LiveAdsControllerTest, TheNoAdsPurchaseTakesTheBillboardAway) {
    Services(0.5, true);
    Start("1", 10);
    context->DispatchEvent(GameEvents::NoAdsPurchased);
    // The purchase comes before the delivery due at 0.5 seconds. A few frames pass before the
    // search for the container, and the later second shows that nothing loads after all.
    Seconds(0.1);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<LiveAdsContainer>(false), nullptr);
    context->DispatchEvent(LevelEvents::Loaded);
    Seconds(1);
    EXPECT_FALSE(controller->IsLoaded());
}

} // namespace
