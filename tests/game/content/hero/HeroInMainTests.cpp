// The hero in the game scene as the game builds it: "Main" with its composition root, a test
// road handed to the road service, the default character put on at PlayerStateLoaded, then the
// level's events dispatched by the test.
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/spline/SplineComponent.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/content/hero/HeroContent.h"
#include "game/content/main/MainScene.h"
#include "game/run/guns/GunView.h"
#include "game/run/hero/CharacterView.h"
#include "game/run/hero/GamePlayOverlay.h"
#include "game/run/hero/HeroView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/EventCatalogue.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/monsters/HeroSkinSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Game;
using namespace Game::Events;

namespace {

// The runtime and the log capture are members, so they exist before SetUp and outlive TearDown:
// start-up messages are captured, and the app is reset while the runtime still lives. The view and
// the road are plain pointers to objects the fixture does not own, so they must not be used after
// that reset.
class HeroInMain : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        // The process id keeps test processes running side by side out of each other's data. Tests
        // within one process share the path, so the folder is emptied before use.
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_hero_main_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        // The width fixes the scale of the swipe below: 200 pixels of 1000 are a fifth of the
        // screen.
        Engine::Screen::SetSize(1000, 800);

        MainScene::Build(Engine::SceneManager::GetActiveScene());
        Engine::GameObject* root = Engine::GameObject::Find(MainScene::ContextName);
        context = root->GetComponent<GameContext>();
        // The wait ends on the first frame that finds the context ready and gives up after 600, so
        // a start-up that hangs fails the check below instead of blocking the run.
        for (int i = 0; i < 600 && !context->IsInitialized(); ++i) runtime.RunFrame();
        ASSERT_TRUE(context->IsInitialized());
        // The game reports the player state and loads its first level by itself; the test's road
        // is laid once that level is in.
        for (int i = 0; i < 600 && !log.Contains(Engine::LogType::Info, "[Level] Loaded"); ++i) runtime.RunFrame();
        // The level's arrival is known only from this log text. Rewording the message makes every
        // test of the fixture fail here, even when the level loads.
        ASSERT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Loaded"));
        view = context->GetInstance<HeroView>().get();
        model = context->GetInstance<GameModel>();
        ASSERT_NE(view, nullptr);

        // A road of 120 units straight ahead.
        Engine::Spline spline(Engine::SplineType::Linear, 10,
                              {Engine::SplinePoint(Engine::Vector3(0, 0, 0)), Engine::SplinePoint(Engine::Vector3(0, 0, 120))});
        // Two linear points along z make distance on the road equal to world z, and sideways
        // offset equal to world x. The checks of the body's position rely on this.
        road = Engine::GameObject::Create("Road")->AddComponent<Engine::SplineComponent>(std::move(spline));
        context->GetInstance<RoadService>()->SetSpline(*road);
    }
    void TearDown() override {
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Engine::LogCapture log;
    GameContext* context = nullptr;
    HeroView* view = nullptr;
    std::shared_ptr<GameModel> model;
    Engine::SplineComponent* road = nullptr;
};

} // namespace

TEST_F(HeroInMain, TheHeroObjectAndItsOverlaysAreInMain) {
    EXPECT_EQ(view->GetGameObject().Tag(), HeroContent::HeroTag);
    ASSERT_NE(view->Rigidbody(), nullptr);
    EXPECT_TRUE(view->Rigidbody()->IsKinematic());
    auto* capsule = view->GetGameObject().GetComponent<Engine::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_NE(view->_upgradeFX.Get(), nullptr);
    EXPECT_NE(view->_collectGemVFX.Get(), nullptr);
    // This one is an ASSERT because the next line goes through the pointer; the two effects above
    // are only checked for being there.
    ASSERT_NE(view->_gunUpgradeVFX.Get(), nullptr);
    EXPECT_EQ(view->_gunUpgradeVFX->GetTransform().ChildCount(), 2);
    ASSERT_NE(GamePlayOverlay::I(), nullptr);
    // No level event has been dispatched by the test yet, so both overlays must still be hidden
    // from the way the scene was built and loaded.
    EXPECT_FALSE(GamePlayOverlay::I()->bossOverlay->ActiveSelf());
    EXPECT_FALSE(GamePlayOverlay::I()->damageOverlay->ActiveSelf());
    // The default character's file names the template the content registers.
    auto skins = context->GetInstance<HeroSkinSettings>();
    EXPECT_EQ(skins->BoySkin->LoadablePrefab().AssetPathInProject(), HeroContent::BoyTemplatePath);
}

// The order matters: Loaded puts the hero at Idle, Started sets him Running, a second of running
// gives a distance to measure, and only then does the finger touch the screen.
TEST_F(HeroInMain, TheDefaultCharacterRunsTheRoadWithHisClipsAndASwipeMovesHim) {
    // The character was put on at the game's own GameEvents.PlayerStateLoaded.
    CharacterView* character = view->CharacterView.Get();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(&character->GetTransform().Parent()->GetGameObject(), &view->GetGameObject());
    // The pointers are compared, so the hero must hand out the character's own clip player. A
    // second player would leave the clip check below looking at the wrong one.
    EXPECT_EQ(view->ClipPlayer(), character->ClipPlayer());
    ASSERT_NE(view->HeroGunView(), nullptr);
    EXPECT_EQ(view->HeroGunView()->GetGunSize(), GunSize::Small);
    EXPECT_TRUE(view->HeroGunView()->IsCharacterGun());

    // The game has already loaded its own level; this second Loaded follows the change of road.
    // The state is read with no frame in between, so it must change during the dispatch itself.
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_EQ(model->HeroState, HeroState::Idle);
    context->DispatchEvent(LevelEvents::Started);
    EXPECT_EQ(model->HeroState, HeroState::Running);
    runtime.RunFrames(60);
    // About 9 units in a second of 60 fixed steps.
    EXPECT_NEAR(model->HeroDistance, 9.0f, 0.5f);
    // At 9 units a second a step covers 0.15, so the margin of 0.5 above is about three steps. The
    // body's bound is looser: it may be some six steps short of 9.
    EXPECT_GT(view->Rigidbody()->Position().z, 8.0f);
    Engine::ClipState* running = character->ClipPlayer()->GetState("Hero_Running");
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->IsPlayingAndNotEnded());
    // Playing is not enough: the run must carry nearly all of the blend, so an earlier clip may
    // not still be mixed in strongly after the second.
    EXPECT_GT(running->Weight(), 0.9f);

    // A finger swipes a fifth of the screen to the right.
    auto& input = Engine::InputSystem::Current();
    // The finger number is arbitrary, but the down, the moves and the up must share it to count as
    // one gesture.
    input.QueueFinger(3, Engine::InputEvent::Kind::FingerDown, {500, 300});
    runtime.RunFrames(2);
    // Ten moves of 20 pixels, one a frame, take the finger from 500 to 700. The height stays at
    // 300, so the gesture is purely sideways.
    for (int x = 520; x <= 700; x += 20) {
        input.QueueFinger(3, Engine::InputEvent::Kind::FingerMove, {static_cast<float>(x), 300});
        runtime.RunFrame();
    }
    input.QueueFinger(3, Engine::InputEvent::Kind::FingerUp, {700, 300});
    runtime.RunFrames(60);
    EXPECT_GT(model->HeroOffsetX, 0.5f);
    EXPECT_GT(view->Rigidbody()->Position().x, 0.5f);
    // The capture began before SetUp, so an error logged while the scene was starting fails the
    // test as well.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}
