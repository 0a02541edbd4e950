/*
 * Checks how a health bar controller shows, moves, drains and hides the bar of one monster. Battle
 * events start and end the display, and the frames in between let the controller read the
 * monster's health and position and pass them to the view on the canvas. The fixture builds a
 * camera, a canvas with a bar layer and an empty context, and tests then add fighters to it. Two
 * states are told apart throughout: whether the controller counts the bar as shown, and whether
 * its game object is active.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/hud/CountersContent.h"
#include "game/content/views/CanvasView.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/MonsterData.h"
#include "game/ui/healthbars/HealthBarController.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;
using namespace Game::Events;

namespace {

// A fighting monster as its bar sees it: a root and a head marker above it.
class FakeMonster : public Engine::Behaviour<FakeMonster>, public IMonsterBodyView {
public:
    FakeMonster() = default;
    FakeMonster(const FakeMonster&) = default;
    Engine::Handle<Engine::Transform> Head;
    bool Boss = false;
    // Reads the handle each time, so the marker can be attached after the component has been
    // created.
    Engine::Transform* GetHeadPoint() override { return Head.Get(); }
    // The name exists both in the component base and in the interface. The qualified call reaches
    // the component's version; an unqualified one would call this method again without end.
    Engine::Transform& GetTransform() override { return Engine::Component::GetTransform(); }
    bool IsBoss() const override { return Boss; }
    Engine::Transform* GetShotPoint() override { return Head.Get(); }
    void SetSize(MonsterSize) override {}
};

// Sets up the scene a bar is projected into. Bars are not made here, so a test decides where its
// monsters stand and which lists they belong to.
class HealthBarTest : public ::testing::Test {
protected:
    HealthBarTest() {
        // Fixes the screen size, so world to canvas conversion does not depend on the machine
        // running the test.
        Engine::Screen::SetSize(540, 960);
        // Registers the assets behind the bar template that the settings refer to further down.
        Content::CountersContent::RegisterAssets();
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
        // Placed at z = -10 and looking towards positive z, so a monster at z = 5 is in view and
        // one at z = -20 is behind.
        cameraObject->GetTransform().SetPosition(Engine::Vector3(0.0f, 3.0f, -10.0f));
        camera = cameraObject->AddComponent<Engine::Camera>();
        Engine::GameObject* canvasObject = Engine::GameObject::Create("Canvas");
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvasView = canvasObject->AddComponent<CanvasView>();
        canvasView->_canvas = Engine::Handle<Engine::Canvas>(canvas);
        canvasView->_rectTransform = Engine::Handle<Engine::RectTransform>(&canvas->GetRectTransform());
        // The layer the bars are drawn on, as the HUD lays it over the canvas.
        Engine::GameObject* layer = Engine::GameObject::Create("HealthBars", &canvasObject->GetTransform());
        Engine::RectTransform& layerRect = Engine::RectTransform::Of(*layer);
        // Anchors from 0 to 1 with a zero size delta stretch the layer over the whole canvas.
        layerRect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
        layerRect.SetSizeDelta(Engine::Vector2(0.0f));
        canvasView->_healthBarsLayer = Engine::Handle<Engine::RectTransform>(&layerRect);
        // Dereferences the view and the camera, so both must have been created by now.
        canvasUtil = std::make_shared<CanvasUtil>(*canvasView, *camera);
        settings->Prefab = TemplateRef(Content::CountersContent::HealthBarTemplate);
        // Half of the remaining gap is closed per frame, which gives exact fractions to compare
        // with.
        settings->LerpSpeed = 0.5f;
        // At 60 frames a second this is about 6 frames, so the 20 frames run in the tests cover a
        // whole fade.
        settings->ShowTime = 0.1f;
        settings->OffsetY = 0.5f;
        settings->BossOffsetY = 2.0f;
        context = Engine::GameObject::Create("Context")->AddComponent<FlowTest::Context>();
        // The context is initialised while empty. Bars are added later and must still receive the
        // events.
        context->Initialize();
    }

    // A monster at a point, in the squad, with full health; its bar made as a monster controller makes it.
    struct Fighter {
        FakeMonster* View;
        std::shared_ptr<MonsterModel> Model;
        std::shared_ptr<HealthBarController> Bar;
    };
    // With inSquad false the monster is in no list at all, and the test may put it among the
    // enemies instead. The bar is added to the context here, so events dispatched afterwards reach
    // it.
    Fighter AddFighter(Engine::Vector3 position, bool boss = false, bool inSquad = true) {
        Engine::GameObject* object = Engine::GameObject::Create("Monster");
        object->GetTransform().SetPosition(position);
        auto* view = object->AddComponent<FakeMonster>();
        Engine::GameObject* head = Engine::GameObject::Create("Head", &object->GetTransform());
        // The marker sits 1.2 above the root, a height that returns in the expected bar positions.
        head->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 1.2f, 0.0f));
        view->Head = Engine::Handle<Engine::Transform>(&head->GetTransform());
        view->Boss = boss;
        auto model = std::make_shared<MonsterModel>(MonsterType::Bat);
        // A state that counts as fighting. Tests that want a monster left out overwrite it before
        // the battle starts.
        model->State = MonsterState::Running;
        model->TotalHealth = 100.0f;
        model->SetHealth(100.0f);
        if (inSquad) gameModel->SquadMonsters.push_back(std::make_shared<MonsterData>(MonsterType::Bat, view, model));
        auto bar = std::make_shared<HealthBarController>(*view, model, settings, canvasUtil, gameModel, *canvasView);
        context->Add(bar);
        return {view, model, bar};
    }
    static float Green(const Fighter& fighter) { return fighter.Bar->View()->_greenBar->FillAmount(); }
    // Tells whether the object is active, which is not the same as IsShown. A fading bar is up but
    // no longer shown, and a bar behind the camera is shown but not up.
    static bool Up(const Fighter& fighter) { return fighter.Bar->View()->GetGameObject().ActiveSelf(); }

    Engine::Runtime runtime;
    Engine::Camera* camera = nullptr;
    CanvasView* canvasView = nullptr;
    std::shared_ptr<CanvasUtil> canvasUtil;
    std::shared_ptr<HealthBarsSettings> settings = std::make_shared<HealthBarsSettings>();
    std::shared_ptr<GameModel> gameModel = std::make_shared<GameModel>();
    FlowTest::Context* context = nullptr;
};

} // namespace

// Making a controller creates its bar at once but leaves it inactive, and frames without a battle
// do not bring it up.
TEST_F(HealthBarTest, TheBarIsMadeHiddenOnTheHealthBarsLayer) {
    Fighter fighter = AddFighter(Engine::Vector3(0.0f));
    HealthBarView* bar = fighter.Bar->View();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTransform().Parent(), &canvasView->HealthBarsLayer()->GetTransform());
    EXPECT_FALSE(Up(fighter));
    runtime.RunFrames(3);
    EXPECT_FALSE(fighter.Bar->IsShown());
}

// Drains by a share of the gap and not by a fixed step: from 1 towards 0.5 the first frame gives
// 0.75 and the second 0.625.
TEST_F(HealthBarTest, FallsByLerpSpeedOfTheGapPerFrameAndNeverRisesAfterAHeal) {
    Fighter fighter = AddFighter(Engine::Vector3(0.0f));
    context->DispatchEvent(BattleEvents::Started);
    ASSERT_TRUE(fighter.Bar->IsShown());
    EXPECT_FLOAT_EQ(Green(fighter), 1.0f);
    fighter.Model->SetHealth(50.0f);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(fighter.Bar->CurrentValue(), 0.75f);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(fighter.Bar->CurrentValue(), 0.625f);
    EXPECT_FLOAT_EQ(Green(fighter), 0.625f);
    // The red part takes what the green part leaves, 1 - 0.625.
    EXPECT_FLOAT_EQ(fighter.Bar->View()->_redBar->FillAmount(), 0.375f);
    // Healed above what is drawn: the bar stays.
    fighter.Model->SetHealth(100.0f);
    // The target is now 1.0, above the drawn 0.625. Several frames are run because a rise would
    // take effect frame by frame.
    runtime.RunFrames(5);
    EXPECT_FLOAT_EQ(fighter.Bar->CurrentValue(), 0.625f);
    EXPECT_TRUE(Up(fighter));
}

TEST_F(HealthBarTest, AnEmptyBarFadesOutAndComesBackOnlyAtTheNextBattle) {
    Fighter fighter = AddFighter(Engine::Vector3(0.0f));
    context->DispatchEvent(BattleEvents::Started);
    fighter.Model->SetHealth(0.0f);
    // 1, 0.5, 0.25 ... below 0.01 after seven halvings.
    runtime.RunFrames(7);
    // Six halvings leave 1/64, about 0.016, and the seventh 1/128, about 0.008. Below the
    // threshold the value is set to exactly 0 and the bar stops counting as shown.
    EXPECT_FALSE(fighter.Bar->IsShown());
    EXPECT_FLOAT_EQ(Green(fighter), 0.0f);
    EXPECT_FLOAT_EQ(fighter.Bar->CurrentValue(), 0.0f);
    runtime.RunFrames(20); // ShowTime 0.1 s
    EXPECT_FALSE(Up(fighter));
    // Health coming back between battles must not revive a bar that has emptied.
    fighter.Model->SetHealth(100.0f);
    runtime.RunFrames(5);
    EXPECT_FALSE(Up(fighter));
    context->DispatchEvent(BattleEvents::Started);
    EXPECT_TRUE(fighter.Bar->IsShown());
    // The new battle starts from the current health directly, without climbing up from the old
    // zero.
    EXPECT_FLOAT_EQ(Green(fighter), 1.0f);
}

TEST_F(HealthBarTest, BossBarsAreWiderAndHigher) {
    struct Case {
        bool Boss;
        float Width;
        float Offset;
    };
    // The fighter of the first pass is still there in the second, so the checks read the bar of
    // the current fighter alone.
    for (const Case& c : {Case{false, 100.0f, 0.5f}, Case{true, 175.0f, 2.0f}}) {
        SCOPED_TRACE(c.Boss ? "boss" : "regular");
        Fighter fighter = AddFighter(Engine::Vector3(1.0f, 0.0f, 5.0f), c.Boss);
        context->DispatchEvent(BattleEvents::Started);
        // The position is read after a frame has run with the bar shown.
        runtime.RunFrame();
        Engine::RectTransform* rect = fighter.Bar->View()->_rectTransform.Get();
        EXPECT_FLOAT_EQ(rect->SizeDelta().x, c.Width);
        // Root + offset + the head's height when the bar was shown.
        const Engine::Vector2 expected = canvasUtil->WorldToCanvasPosition(Engine::Vector3(1.0f, c.Offset + 1.2f, 5.0f));
        // The world height is 0.5 + 1.2 = 1.7 for a regular monster and 2.0 + 1.2 = 3.2 for a
        // boss, both converted by the same helper the controller was given.
        EXPECT_NEAR(rect->AnchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(rect->AnchoredPosition().y, expected.y, 1e-3f);
    }
}

// Tries the ways to be left out one at a time: in no list, dead, or idle. The last fighter shows
// that being in the enemy list is enough.
TEST_F(HealthBarTest, OnlyLivingFightersOfTheBattleListsGetABar) {
    Fighter outsider = AddFighter(Engine::Vector3(0.0f), false, false);
    Fighter dead = AddFighter(Engine::Vector3(0.0f));
    // The state is changed before the battle starts, since that event is when the bars are chosen.
    dead.Model->State = MonsterState::DeadOnBattle;
    Fighter idle = AddFighter(Engine::Vector3(0.0f));
    idle.Model->State = MonsterState::Idle;
    Fighter enemy = AddFighter(Engine::Vector3(0.0f), false, false);
    // The entry holds the same view and model as the bar, so both stand for one monster.
    gameModel->BattleBadMonsters.push_back(std::make_shared<MonsterData>(MonsterType::Bat, enemy.View, enemy.Model));
    context->DispatchEvent(BattleEvents::Started);
    EXPECT_FALSE(outsider.Bar->IsShown());
    EXPECT_FALSE(dead.Bar->IsShown());
    EXPECT_FALSE(idle.Bar->IsShown());
    EXPECT_TRUE(enemy.Bar->IsShown());
}

// Compares the two ways to end a display: a restart switches the object off within the event,
// while a win lets it fade over the next frames.
TEST_F(HealthBarTest, ARestartHidesAtOnceAndTheEndOfTheFightFadesOut) {
    Fighter fighter = AddFighter(Engine::Vector3(0.0f));
    context->DispatchEvent(BattleEvents::Started);
    runtime.RunFrames(2);
    // No frame runs between this and the checks, so the hiding cannot come from a fade.
    context->DispatchEvent(LevelEvents::Restart);
    EXPECT_FALSE(fighter.Bar->IsShown());
    EXPECT_FALSE(Up(fighter));

    context->DispatchEvent(BattleEvents::Started);
    runtime.RunFrames(10);
    context->DispatchEvent(BattleEvents::RunBattleWin);
    EXPECT_FALSE(fighter.Bar->IsShown());
    EXPECT_TRUE(Up(fighter)); // fading
    // Longer than the 0.1 second fade, after which the object is inactive too.
    runtime.RunFrames(20);
    EXPECT_FALSE(Up(fighter));
}

// Covers a monster that starts behind the camera and then comes into view during the same battle.
TEST_F(HealthBarTest, ABarBehindTheCameraIsSwitchedOff) {
    Fighter front = AddFighter(Engine::Vector3(0.0f, 0.0f, 5.0f));
    Fighter behind = AddFighter(Engine::Vector3(0.0f, 0.0f, -20.0f));
    context->DispatchEvent(BattleEvents::Started);
    runtime.RunFrames(2);
    EXPECT_TRUE(Up(front));
    EXPECT_FALSE(Up(behind));
    EXPECT_TRUE(behind.Bar->IsShown()); // still following: it shows again once in front
    // One frame is enough to bring the bar back, and no new battle event is sent.
    behind.View->GetTransform().SetPosition(Engine::Vector3(0.0f, 0.0f, 8.0f));
    runtime.RunFrame();
    EXPECT_TRUE(Up(behind));
}
