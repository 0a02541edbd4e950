/*
 * Drives the monster preview through game events and reads the outcome from its view: label text,
 * the material's Fill value, sprite and active state. The fixture builds the view and its
 * controller over the model, service and popups it inherits, then initialises the context so that
 * dispatched events reach the controller. Their order counts: BossBeaten picks the monster, a
 * shown win popup moves its progress on, and hiding the win popup after full progress releases the
 * picture.
 */
#include "game/ui/popups/monsters/MonsterPreviewController.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shell/events/GameEvents.h"
#include "tests/game/ui/popups/monsters/MonsterPopupTestSupport.h"

using namespace Game;
using namespace MonsterPopupTests;
using Events::GameEvents;

namespace {

class MonsterPreviewTest : public MonsterPopupFixture {
protected:
    MonsterPreviewTest() {
        view = &MonsterPopupsContent::BuildPreview(canvas->GetTransform());
        // Delay and duration make 0.3 seconds, so the 30 frames that Win runs (half a second at 60
        // a second) outlast the tween and tests read final values.
        settings->TweenDelay = 0.1f;
        settings->TweenDuration = 0.2f;
        controller = std::make_shared<MonsterPreviewController>(*view, model, settings, service, popups);
        context->Add(controller);
        context->Initialize();
    }
    std::string Text() { return view->_percentText.Get()->Text(); }
    float Fill() { return view->_image.Get()->MaterialFloat("Fill", -1.0f); }
    void Win() {
        context->DispatchEvent(GameEvents::WinPopupShown);
        runtime.RunFrames(30);
    }

    MonsterPreviewView* view = nullptr;
    std::shared_ptr<MonsterPreviewSettings> settings = std::make_shared<MonsterPreviewSettings>();
    std::shared_ptr<MonsterPreviewController> controller;
};

TEST_F(MonsterPreviewTest, ProgressIsWholePercentHalvesToEvenAndTheFillIsNotClamped) {
    struct Case {
        float Value;
        const char* Text;
    };
    // 12.5 goes to the even 12, 13.5 to 14 and 99.5 to 100. With 1.2 and -0.3 the label stops at
    // 100 and 0 while Fill takes the raw value.
    const Case cases[] = {{0.125f, "12%"}, {0.135f, "14%"}, {0.5f, "50%"}, {0.995f, "100%"}, {1.2f, "100%"}, {-0.3f, "0%"}};
    for (const Case& c : cases) {
        view->SetProgress(c.Value, true);
        EXPECT_EQ(Text(), c.Text) << c.Value;
        EXPECT_FLOAT_EQ(Fill(), c.Value);
    }
    // The label is written only when its number changes, unless forced.
    view->_percentText.Get()->SetText("kept");
    // The loop ended on -0.3, shown as 0, so 0.0 brings no new number and the text stays.
    view->SetProgress(0.0f, false);
    EXPECT_EQ(Text(), "kept");
    view->SetProgress(0.004f, true);
    EXPECT_EQ(Text(), "0%");
}

TEST_F(MonsterPreviewTest, WithoutABeatenBossThePreviewStaysHidden) {
    Win();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popups->Requests.empty());
    EXPECT_FALSE(controller->IsAvailable());
    // Nor on a bonus level after a boss.
    model->LevelType = LevelType::Bonus;
    context->DispatchEvent(GameEvents::BossBeaten);
    runtime.RunFrames(5);
    Win();
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST_F(MonsterPreviewTest, ABeatenBossFillsTheNextMonstersProgressAndAtFullQueuesItsPaidUnlock) {
    const MonsterType next = service->GetNextLockedMonster();
    ASSERT_NE(next, MonsterType::Unknown);
    // One and a half steps short of full: the first win leaves half a step, the second passes 1.
    // With a step of 0.2 that is 0.7, 0.9, then full.
    service->SetMonsterUnlockProgress(next, 1.0f - service->GetProgressStep(next) * 1.5f);
    context->DispatchEvent(GameEvents::BossBeaten);
    runtime.RunFrames(5);
    EXPECT_EQ(controller->PreviewedType(), next);
    const float before = service->GetMonsterUnlockProgress(next);
    Win();
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_NE(view->_image.Get()->GetSprite(), nullptr);
    const float after = service->GetMonsterUnlockProgress(next);
    EXPECT_GT(after, before);
    EXPECT_LT(after, 1.0f);
    EXPECT_EQ(Text(), std::to_string(MonsterPreviewView::Percent(after)) + "%");
    EXPECT_TRUE(popups->Requests.empty());
    context->DispatchEvent(GameEvents::WinPopupHidden);

    // No second BossBeaten is sent, so the controller must still hold the same monster.
    Win();
    ASSERT_EQ(popups->Requests.size(), 1u);
    EXPECT_EQ(popups->Requests[0].Type, "MonsterUnlock");
    EXPECT_FALSE(popups->Requests[0].Additive);
    EXPECT_EQ(popups->Requests[0].Data.Type, next);
    EXPECT_FALSE(popups->Requests[0].Data.IsFree);
    EXPECT_EQ(Text(), "100%");
    // Once that win popup has gone, the picture is let go.
    context->DispatchEvent(GameEvents::WinPopupHidden);
    EXPECT_EQ(view->_image.Get()->GetSprite(), nullptr);
}

} // namespace
