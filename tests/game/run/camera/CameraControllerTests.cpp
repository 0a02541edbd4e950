#include "engine/camera/CameraRenderOptions.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Screen.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "tests/game/run/camera/CameraTestRig.h"
#include "tests/support/AllocationCounter.h"

#include <string>
#include <vector>

using namespace CameraTest;
using namespace Game;
using namespace Game::Events;
using Corvane::Essence::CorvaneEvent;
using Engine::Vector3;

namespace {

using Camera = GameCameraType;

struct Step {
    const CorvaneEvent<>* Event;
    Camera Expected;
};

struct Flow {
    std::string Name;
    LevelType Level;
    int Arenas;
    std::vector<Step> Steps;
};

class CameraControllerTest : public CameraRigTest {};

} // namespace

// The typical runs of each level type, event by event: the rows that list level types act on
// those types only, and the handlers after the rows (the gym camera) have the last word.
TEST_F(CameraControllerTest, TheStateTableFollowsTheEventsByLevelType) {
    Start();
    const std::vector<Flow> flows{
        {"regular",
         LevelType::Regular,
         1,
         {{&LevelEvents::Loaded, Camera::Idle},
          {&LevelEvents::Started, Camera::Running},
          {&GameEvents::ArenaReached, Camera::Battle},
          {&MonsterEvents::UpgradeStart, Camera::MonstersUpgrade},
          {&MonsterEvents::UpgradeCompleted, Camera::Chest},
          {&BattleEvents::Started, Camera::RunningBattle},
          {&BattleEvents::RunBattleWin, Camera::WinBattle}}},
        {"regular failed, orbs",
         LevelType::Regular,
         1,
         {{&LevelEvents::Started, Camera::Running},
          {&BattleEvents::Failed, Camera::Failed},
          {&GameEvents::FinalKick, Camera::Flying}}},
        {"bonus",
         LevelType::Bonus,
         1,
         {{&LevelEvents::Started, Camera::Running},
          {&GameEvents::ArenaReached, Camera::Chest},
          {&MonsterEvents::UpgradeStart, Camera::MonstersUpgrade},
          {&MonsterEvents::UpgradeCompleted, Camera::Chest},
          {&BattleEvents::Started, Camera::Chest}, // no running battle on bonus levels
          {&GameEvents::FinalKick, Camera::Chest},
          {&BonusEvents::ChestOpened, Camera::ChestOpened}}},
        {"gym, last arena",
         LevelType::Gym,
         1,
         {{&LevelEvents::Started, Camera::Running},
          {&GameEvents::ArenaReached, Camera::GymBattle}, // no row: the gym camera of the glide
          {&MonsterEvents::UpgradeStart, Camera::MonstersUpgrade},
          {&MonsterEvents::UpgradeCompleted, Camera::GymBattle},
          {&BattleEvents::Started, Camera::GymBattle},
          {&GameEvents::FinalKick, Camera::Flying}}},
        {"gym, arenas ahead",
         LevelType::Gym,
         3,
         {{&GameEvents::ArenaReached, Camera::Battle}, {&MonsterEvents::UpgradeCompleted, Camera::Battle}}},
        {"boss",
         LevelType::Boss,
         1,
         {{&LevelEvents::Started, Camera::Running},
          {&GameEvents::ArenaReached, Camera::Battle},
          {&MonsterEvents::UpgradeStart, Camera::Battle},
          {&MonsterEvents::UpgradeCompleted, Camera::Chest},
          {&BattleEvents::Started, Camera::RunningBattle},
          {&GameEvents::FinalKick, Camera::RunningBattle}}},
        {"creative",
         LevelType::Creative,
         1,
         {{&GameEvents::ArenaReached, Camera::Battle},
          {&MonsterEvents::UpgradeStart, Camera::Battle},
          {&MonsterEvents::UpgradeCompleted, Camera::Battle},
          {&BattleEvents::Started, Camera::Battle}}},
        {"on every type",
         LevelType::Bonus,
         1,
         {{&GameEvents::LastWallBroken, Camera::Wall},
          {&GameEvents::BossFalling, Camera::Flying},
          {&BattleEvents::Win, Camera::PowerKick},
          {&GameEvents::CharacterPopupClosed, Camera::Idle},
          {&BigBossEvents::BattleMiddle, Camera::BigBossMiddle},
          {&BigBossEvents::BattleWin, Camera::BigBossFinish},
          {&BattleEvents::Failed, Camera::Failed}}},
    };
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.Name);
        model->LevelType = flow.Level;
        model->ActiveArenasData.assign(static_cast<size_t>(flow.Arenas), ArenaTransformData({0, 0, 50}, Engine::IdentityRotation()));
        Dispatch(LevelEvents::Restart);
        for (const Step& step : flow.Steps) {
            Dispatch(*step.Event);
            ExpectState(step.Expected);
        }
    }
}

TEST_F(CameraControllerTest, TheBigBossFailureFramesTheFinishOnlyWithTheInterfaceShown) {
    Start();
    Dispatch(LevelEvents::Loaded);
    model->IsEnabledUI = false;
    Dispatch(BigBossEvents::BattleFailed);
    ExpectState(Camera::Idle);
    model->IsEnabledUI = true;
    Dispatch(BigBossEvents::BattleFailed);
    ExpectState(Camera::BigBossFinish);
}

TEST_F(CameraControllerTest, ReviveReturnsToTheBattleOnlyFromABattle) {
    Start();
    struct Case {
        LevelType Level;
        LevelState State;
        Camera Expected;
    };
    const std::vector<Case> cases{
        {LevelType::Regular, LevelState::Battle, Camera::Battle},
        {LevelType::Boss, LevelState::Battle, Camera::BigBoss},
        {LevelType::Regular, LevelState::Gameplay, Camera::Running},
        {LevelType::Boss, LevelState::Gameplay, Camera::Running},
        {LevelType::Boss, LevelState::FailedOnTrack, Camera::Running},
        {LevelType::Gym, LevelState::FailedInBattle, Camera::Running},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.Level) + " " + ToString(c.State));
        model->LevelType = c.Level;
        model->LevelState = c.State;
        Dispatch(BattleEvents::Failed);
        Dispatch(LevelEvents::Revive);
        ExpectState(c.Expected);
    }
}

TEST_F(CameraControllerTest, TheCharacterCloseUpIsWiderFromTheTabletAspect) {
    Start();
    struct Case {
        int Width, Height;
        Camera Expected;
    };
    for (const Case& c : std::vector<Case>{{540, 960, Camera::Character},
                                           {689, 1000, Camera::Character},
                                           {690, 1000, Camera::CharacterTablet}, // exactly 0.69
                                           {768, 1024, Camera::CharacterTablet},
                                           {1024, 768, Camera::CharacterTablet}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        Engine::Screen::SetSize(c.Width, c.Height);
        Dispatch(GameEvents::CharacterPopupOpened);
        ExpectState(c.Expected);
        Dispatch(GameEvents::CharacterPopupClosed);
        ExpectState(Camera::Idle);
    }
    EXPECT_EQ(CameraController::CharacterCameraFor(0, 0), Camera::Character);
}

TEST_F(CameraControllerTest, APointerOnTheRoadAtTheHeroDistanceWithTheLerpedOffset) {
    Start();
    Dispatch(LevelEvents::Loaded);
    Dispatch(LevelEvents::Started);
    model->HeroDistance = 30.0f;
    model->HeroOffsetX = 2.0f; // target lateral offset 1 (scale 0.5)
    model->HeroRotation = Engine::Rotation::Euler(0.0f, 100.0f, 0.0f);
    float expected = 0.0f;
    for (int step = 1; step <= 40; ++step) {
        controller->FixedUpdate();
        expected += (1.0f - expected) * 0.1f;
        ASSERT_NEAR(controller->Offset().x, expected, 1e-5f) << step;
    }
    EXPECT_EQ(controller->Offset().y, 0.0f);
    // Along +x the road's right is -z.
    ExpectNear(PointerPosition(), {30.0f, 0.0f, -expected});
    EXPECT_NEAR(glm::dot(view->Pointer()->Rotation(), model->HeroRotation), 1.0f, 1e-5f);
    ExpectNear(model->CameraPosition, view->Camera()->GetTransform().Position());

    // The running battle drives it the same way; the battle, chest and idle shots leave it.
    Dispatch(BattleEvents::Started);
    model->HeroDistance = 40.0f;
    controller->FixedUpdate();
    EXPECT_NEAR(PointerPosition().x, 40.0f, 1e-3f);
    for (const CorvaneEvent<>* event : {&BattleEvents::RunBattleWin, &GameEvents::CharacterPopupClosed}) {
        Dispatch(*event);
        const Vector3 before = PointerPosition();
        model->HeroDistance += 10.0f;
        model->HeroOffsetX = -3.0f;
        controller->FixedUpdate();
        ExpectNear(PointerPosition(), before);
    }

    // Flying and the wall shot follow the boss.
    model->BossPosition = {5.0f, 3.0f, 70.0f};
    Dispatch(GameEvents::BossFalling);
    controller->FixedUpdate();
    ExpectNear(PointerPosition(), model->BossPosition);
}

TEST_F(CameraControllerTest, TheFollowOffsetSettlesOnTheGrowthTargetOnBossLevels) {
    Start();
    model->LevelType = LevelType::Boss;
    Dispatch(LevelEvents::Loaded);
    ExpectNear(controller->FollowOffset(), settings->FollowMinOffset);
    Dispatch(LevelEvents::Started);

    // Without growth the offset stays on the minimum.
    for (int i = 0; i < 10; ++i) controller->FixedUpdate();
    ExpectNear(controller->FollowOffset(), settings->FollowMinOffset);

    // Full growth: the target is the maximum, approached by 0.15 of the gap per step, settled
    // (within 1%) after half a second of steps.
    Dispatch(MonsterEvents::Growth, 1.0f);
    controller->FixedUpdate();
    ExpectNear(controller->FollowOffset(), {0.0f, 7.45f, -9.6f});
    for (int i = 1; i < 30; ++i) controller->FixedUpdate();
    const Vector3 gap = settings->FollowMaxOffset - controller->FollowOffset();
    EXPECT_LT(glm::length(gap), 0.01f * glm::length(settings->FollowMaxOffset - settings->FollowMinOffset));
    EXPECT_GT(glm::length(gap), 0.0f);
    ExpectNear(view->GetCamera(Camera::Running)->Body.FollowOffset, controller->FollowOffset());

    // Half growth eases in: a quarter of the way.
    Dispatch(MonsterEvents::Growth, 0.5f);
    for (int i = 0; i < 200; ++i) controller->FixedUpdate();
    ExpectNear(controller->FollowOffset(), {0.0f, 7.75f, -10.0f}, 1e-3f);

    // A share of 1, or above (clamped), jumps to the target in one step.
    for (float share : {1.0f, 6.0f}) {
        settings->FollowLerpSpeed = share;
        Dispatch(MonsterEvents::Growth, share == 1.0f ? 1.0f : 0.0f);
        controller->FixedUpdate();
        ExpectNear(controller->FollowOffset(), share == 1.0f ? settings->FollowMaxOffset : settings->FollowMinOffset);
    }

    // A reset puts it back on the minimum, and other level types never grow it.
    model->LevelType = LevelType::Regular;
    Dispatch(LevelEvents::Restart);
    Dispatch(LevelEvents::Started);
    Dispatch(MonsterEvents::Growth, 1.0f);
    controller->FixedUpdate();
    ExpectNear(controller->FollowOffset(), settings->FollowMinOffset);
    EXPECT_EQ(controller->MonsterSize(), 1.0f);
}

// The arena glide eases the pointer over the settings' duration toward the arena as it is at
// each step, then ends one frame later.
TEST_F(CameraControllerTest, TheArenaGlideEasesToTheArenaReadAtEachStep) {
    Start();
    runtime.RunFrame();
    Dispatch(LevelEvents::Loaded);
    Dispatch(LevelEvents::Started);
    model->HeroDistance = 10.0f;
    controller->FixedUpdate();
    ExpectNear(PointerPosition(), {10.0f, 0.0f, 0.0f});
    model->ActiveArenasData = {ArenaTransformData({50.0f, 0.0f, 0.0f}, Engine::IdentityRotation())};

    Dispatch(GameEvents::ArenaReached);
    ExpectState(Camera::Battle);
    EXPECT_TRUE(controller->IsGliding());
    // Steps of a quarter of the duration: QuadInOut gives 0.125, 0.5, 0.875, 1.
    EXPECT_NEAR(PointerPosition().x, 10.0f + 40.0f * 0.125f, 1e-3f);
    runtime.RunFrame();
    EXPECT_NEAR(PointerPosition().x, 10.0f + 40.0f * 0.5f, 1e-3f);
    // The arena moves: the rest of the glide heads for its new place.
    model->ActiveArenasData[0].Position = {90.0f, 0.0f, 0.0f};
    runtime.RunFrame();
    EXPECT_NEAR(PointerPosition().x, 10.0f + 80.0f * 0.875f, 1e-3f);
    runtime.RunFrame();
    ExpectNear(PointerPosition(), {90.0f, 0.0f, 0.0f}, 1e-3f);
    runtime.RunFrame(); // the tween's last frame, then the glide's one more
    EXPECT_TRUE(controller->IsGliding());
    runtime.RunFrame();
    EXPECT_FALSE(controller->IsGliding());
    // In the battle shot the pointer stays where the glide left it.
    runtime.RunFrames(3);
    ExpectNear(PointerPosition(), {90.0f, 0.0f, 0.0f}, 1e-3f);
}

TEST_F(CameraControllerTest, AGlideWithoutAnArenaIsSkippedAndOneLosingItStops) {
    Start();
    runtime.RunFrame();
    Dispatch(LevelEvents::Loaded);
    view->Pointer()->SetPosition({10.0f, 0.0f, 0.0f});
    Dispatch(GameEvents::ArenaReached);
    EXPECT_FALSE(controller->IsGliding());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No battle arena to glide to"));
    runtime.RunFrames(2);
    ExpectNear(PointerPosition(), {10.0f, 0.0f, 0.0f});

    model->ActiveArenasData = {ArenaTransformData({50.0f, 0.0f, 0.0f}, Engine::IdentityRotation())};
    Dispatch(GameEvents::ArenaReached);
    const Vector3 reached = PointerPosition();
    model->ActiveArenasData.clear();
    runtime.RunFrames(6);
    ExpectNear(PointerPosition(), reached);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "went away during the glide"));
}

TEST_F(CameraControllerTest, ARestartDuringAGlideStopsItAtTheOrigin) {
    Start();
    runtime.RunFrame();
    Dispatch(LevelEvents::Loaded);
    view->Pointer()->SetPosition({10.0f, 0.0f, 0.0f});
    model->ActiveArenasData = {ArenaTransformData({50.0f, 0.0f, 0.0f}, Engine::IdentityRotation())};
    Dispatch(GameEvents::ArenaReached);
    runtime.RunFrame();
    ASSERT_TRUE(controller->IsGliding());
    Dispatch(LevelEvents::Restart);
    EXPECT_FALSE(controller->IsGliding());
    ExpectState(Camera::Idle);
    runtime.RunFrames(6);
    ExpectNear(PointerPosition(), Vector3(0.0f));
}

TEST_F(CameraControllerTest, TheBossAndGymGlidesEndOnTheirTargets) {
    Start();
    runtime.RunFrame();
    Dispatch(LevelEvents::Loaded);
    model->BossPosition = {20.0f, 4.0f, 0.0f};
    Dispatch(BattleEvents::Win); // half a second: two steps
    ExpectState(Camera::PowerKick);
    EXPECT_NEAR(PointerPosition().x, 20.0f * 0.5f, 1e-3f);
    runtime.RunFrame();
    ExpectNear(PointerPosition(), model->BossPosition, 1e-3f);

    // The gym-arena win glides back onto the road at the hero, then runs again.
    model->LevelType = LevelType::Gym;
    model->HeroDistance = 60.0f;
    Dispatch(BattleEvents::GymArenaWin);
    EXPECT_NE(controller->CameraType(), Camera::Running);
    runtime.RunFrame();
    ExpectNear(PointerPosition(), {60.0f, 0.0f, 0.0f}, 1e-3f);
    runtime.RunFrame();
    ExpectState(Camera::Running);
}

namespace {

// A brain that notes, as it is switched off and on, what the controller's reset has done so far.
class WitnessBrain : public Engine::Behaviour<WitnessBrain, Engine::CameraBrain> {
public:
    std::function<void(const char*)> Note;
    void OnDisable() override {
        Engine::CameraBrain::OnDisable();
        if (Note) Note("off");
    }
    void OnEnable() override {
        Engine::CameraBrain::OnEnable();
        if (Note) Note("on");
    }
};

} // namespace

TEST_F(CameraControllerTest, ResetTurnsTheBrainOffPlacesThePointerStopsGlidesShowsIdleAndTurnsItOn) {
    auto* witness = Engine::GameObject::Create("witness")->AddComponent<WitnessBrain>();
    witness->OutputCamera = Engine::Handle<Engine::Camera>(view->Camera());
    brain->SetEnabled(false);
    Start(witness);
    runtime.RunFrame();
    Dispatch(LevelEvents::Loaded);
    Dispatch(LevelEvents::Started);
    model->HeroDistance = 25.0f;
    controller->FixedUpdate();
    model->ActiveArenasData = {ArenaTransformData({80.0f, 0.0f, 0.0f}, Engine::IdentityRotation())};
    Dispatch(GameEvents::ArenaReached);
    ASSERT_TRUE(controller->IsGliding());

    std::vector<std::string> notes;
    witness->Note = [&](const char* what) {
        const Vector3 pointer = PointerPosition();
        notes.push_back(std::string(what) + (glm::length(pointer) < 1e-6f ? " origin" : " away") +
                        (controller->IsGliding() ? " gliding" : " still") + " " + ToString(controller->CameraType()));
    };
    Dispatch(LevelEvents::Restart);
    witness->Note = nullptr;
    EXPECT_EQ(notes, (std::vector<std::string>{"off origin gliding Battle", "on origin still Idle"}));
}

TEST_F(CameraControllerTest, AStateWithoutACameraKeepsTheCurrentOne) {
    view->_cameras.resize(GameCameraTypeExtensions::ToInt(Camera::WinBattle)); // the last camera missing
    Start();
    Dispatch(LevelEvents::Loaded);
    Dispatch(LevelEvents::Started);
    Dispatch(BattleEvents::RunBattleWin);
    ExpectState(Camera::Running);
    EXPECT_EQ(view->GetCamera(Camera::Running)->Priority, CameraView::HighPriority);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "No camera for WinBattle"));
}

TEST_F(CameraControllerTest, MultiSamplingIsForTheEditorOnly) {
    Start();
    EXPECT_FALSE(Engine::CameraRenderOptions::Of(*view->Camera()).AllowMSAA);
}

// Once warm, filming a run costs no heap allocation per frame: the pointer step, the brain's
// blend and follow and a glide's steps add nothing to what the same frames cost with the rig
// idle (the engine's own per-phase cost, which is not the camera's). Starting a glide (a routine)
// allocates, once per arena.
TEST_F(CameraControllerTest, FilmingAllocatesNothingPerFrameOnceWarm) {
    runtime.SetFrameDelta(1.0 / 60.0);
    Start();
    Support::AllocationScope scope;
    uint64_t inFrames = 0;
    uint64_t inEvents = 0;
    auto run = [&](int frames) {
        scope.Restart();
        for (int frame = 0; frame < frames; ++frame) {
            model->HeroDistance += 0.15f;
            model->HeroOffsetX = frame % 40 < 20 ? 2.0f : -2.0f;
            runtime.RunFrame();
        }
        inFrames += scope.Allocations();
    };
    auto send = [&](const CorvaneEvent<>& event) {
        scope.Restart();
        Dispatch(event);
        inEvents += scope.Allocations();
    };
    auto play = [&] {
        send(LevelEvents::Restart);
        model->HeroDistance = 0.0f;
        send(LevelEvents::Started);
        run(90);
        model->ActiveArenasData = {ArenaTransformData({0.0f, 0.0f, 30.0f}, Engine::IdentityRotation())};
        send(GameEvents::ArenaReached);
        run(90);
        send(BattleEvents::Started);
        run(60);
        send(BattleEvents::RunBattleWin);
        run(60);
    };
    play(); // warm-up: the routine pool, the rig's lists, the tween's frame
    Dispatch(LevelEvents::Restart);
    runtime.RunFrames(10);
    scope.Restart();
    runtime.RunFrames(300);
    const uint64_t idle = scope.Allocations();

    inFrames = inEvents = 0;
    play();
    EXPECT_EQ(inFrames, idle);
    EXPECT_LE(inEvents, 12u); // the glide's routine
    ExpectState(Camera::WinBattle);

    // The brain's own update, alone.
    scope.Restart();
    for (int i = 0; i < 60; ++i) brain->ManualUpdate(1.0f / 60.0f);
    EXPECT_EQ(scope.Allocations(), 0u);
}
