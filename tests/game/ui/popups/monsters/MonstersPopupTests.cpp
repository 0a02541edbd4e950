/*
 * Shows the monster collection and checks its items against the unlock queue: looks, pictures,
 * scrolling, taps and closing. The queue is read once when the fixture is built, and an index into
 * it names both a monster and its item. Tests put states into the service before a showing, since
 * the items take their looks from it then. A tap on an unlocked item leads to a video, and a
 * watched one to a recorded request for the unlock popup; the collection itself does not make the
 * purchase.
 */
#include "game/ui/popups/monsters/MonstersPopupController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/shell/events/GameEvents.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/sprites/LoadableSpriteView.h"
#include "game/ui/sprites/LoadableSpritesController.h"
#include "tests/game/ui/popups/monsters/MonsterPopupTestSupport.h"

using namespace Game;
using namespace MonsterPopupTests;
using Events::GameEvents;
using S = MonsterProgressState;

namespace {

// Collects the names carried by RewardedButtonShowed in the order they arrive. It writes through a
// raw pointer into the fixture's list.
class Reported : public Corvane::Essence::Controller {
public:
    explicit Reported(std::vector<std::string>* heard) {
        AddListener(GameEvents::RewardedButtonShowed,
                    Corvane::Signals::Callback<const std::string&>([heard](const std::string& name) { heard->push_back(name); }));
    }
};

class MonstersPopupTest : public MonsterPopupFixture {
protected:
    MonstersPopupTest() {
        // The scroll list is laid out by its canvas.
        if (!canvas->GetComponent<Engine::Canvas>()) canvas->AddComponent<Engine::Canvas>();
        const Authored& a = AuthoredMonsters();
        context->Add(std::make_shared<Reported>(&reported));
        // This controller and the popup are given the same list: the popup's items are entered in
        // it, and the controller loads their pictures from there.
        context->Add(std::make_shared<LoadableSpritesController>(sprites));
        popup = Add(std::make_shared<MonstersPopupController>(*views.Collection, a.Collection, service, popups, video, sprites), "Monsters");
        queue = service->GetUnlockQueue();
    }
    // Sixty frames take the popup past its show animation and its scrolling. Tests that need the
    // moment before that call Show directly.
    void Open() {
        Show(*popup);
        runtime.RunFrames(60);
    }
    // Goes from queue position to monster type to item, since the popup finds its items by type. A
    // position beyond the queue throws from at().
    MonstersPopupItemView& Item(size_t index) { return *popup->Item(queue.at(index)); }
    float Scroll() { return views.Collection->GetContentPosition(); }

    std::shared_ptr<LoadableSpriteViewsList> sprites = std::make_shared<LoadableSpriteViewsList>();
    std::shared_ptr<MonstersPopupController> popup;
    std::vector<MonsterType> queue;
    std::vector<std::string> reported;
};

TEST_F(MonstersPopupTest, EachShowingSetsTheLooksAndReportsTheUnlockedOnes) {
    service->SetMonsterState(queue.at(4), S::Unlocked);
    service->SetMonsterState(queue.at(7), S::Unlocked);
    Open();
    ASSERT_EQ(popup->ItemCount(), queue.size());
    EXPECT_EQ(sprites->Count(), queue.size());
    for (size_t i = 0; i < queue.size(); ++i) {
        const S state = service->GetMonsterState(queue[i]);
        MonstersPopupItemView& item = Item(i);
        // All three objects are compared with the one state, so exactly one of them may be on, and
        // only Unlocked makes the button take input.
        EXPECT_EQ(item._lockedState.Get()->ActiveSelf(), state == S::Locked) << i;
        EXPECT_EQ(item._unlockedState.Get()->ActiveSelf(), state == S::Unlocked) << i;
        EXPECT_EQ(item._ownedState.Get()->ActiveSelf(), state == S::Owned) << i;
        EXPECT_EQ(item._button.Get()->IsInteractable, state == S::Unlocked) << i;
        EXPECT_EQ(item._image.Get()->GetMaterial(), state == S::Locked ? item._lockedMaterial : item._normalMaterial) << i;
    }
    EXPECT_EQ(reported, (std::vector<std::string>{ToString(queue[4]) + "Monster", ToString(queue[7]) + "Monster"}));

    // Items are made once; a later showing follows the states of then.
    service->SetMonsterState(queue.at(4), S::Owned);
    popup->HidePopup();
    reported.clear();
    Open();
    EXPECT_EQ(views.Collection->ButtonsContainer()->ChildCount(), static_cast<int>(queue.size()));
    EXPECT_TRUE(Item(4)._ownedState.Get()->ActiveSelf());
    // Reports are made anew on each showing: the monster at 7 is named again, while the one at 4
    // is now owned and drops out.
    EXPECT_EQ(reported, (std::vector<std::string>{ToString(queue[7]) + "Monster"}));
}

TEST_F(MonstersPopupTest, ThePicturesLoadOneByOneIntoTheItems) {
    Open();
    // The pictures come one after another, so the wait grows with the queue: four frames for each,
    // on top of those run by Open.
    runtime.RunFrames(static_cast<int>(queue.size()) * 4);
    for (size_t i = 0; i < queue.size(); ++i) {
        const auto& sprite = Item(i)._image.Get()->GetSprite();
        ASSERT_NE(sprite, nullptr) << i;
        EXPECT_TRUE(Item(i)._image.Get()->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Item(i).GetLoadableSpriteView()->_spinner.Get()->ActiveSelf());
    }
}

TEST_F(MonstersPopupTest, ItScrollsToTheLastUnlockedMonsterOnlyWhenThereIsOne) {
    Open();
    const float top = Scroll();
    EXPECT_NEAR(top, 1.0f, 1e-4f);
    popup->HidePopup();

    // The queue needs more than eight entries for late to lie beyond early.
    const size_t early = 2, late = queue.size() - 6;
    service->SetMonsterState(queue.at(early), S::Unlocked);
    service->SetMonsterState(queue.at(late), S::Unlocked);
    // Show is used in place of Open so that no frames run yet: the list is set to the top and both
    // targets are worked out before the scrolling starts.
    Show(*popup);
    views.Collection->SetContentPosition(1.0f);
    const float target = views.Collection->GetTargetPosition(Engine::RectTransform::Of(Item(late).GetGameObject()),
                                                             AuthoredMonsters().Collection->ScrollOffsetY);
    const float earlyTarget = views.Collection->GetTargetPosition(Engine::RectTransform::Of(Item(early).GetGameObject()),
                                                                  AuthoredMonsters().Collection->ScrollOffsetY);
    EXPECT_NEAR(Scroll(), 1.0f, 1e-4f); // asking moves nothing
    // Position 1 is the top and values fall towards the end of the list, so the later monster has
    // the smaller target. The two must differ, or the last check could not tell which monster was
    // scrolled to.
    EXPECT_LT(target, earlyTarget);
    EXPECT_GT(target, 0.0f);
    runtime.RunFrames(60);
    EXPECT_NEAR(Scroll(), target, 1e-3f);
}

TEST_F(MonstersPopupTest, OnlyAnUnlockedItemAsksForAVideoWhichOpensTheFreeUnlockOverTheCollection) {
    const MonsterType unlocked = queue.at(5);
    service->SetMonsterState(unlocked, S::Unlocked);
    Open();
    // Locked and owned items take no taps; their clicks are ignored as well.
    for (size_t i : {size_t{0}, size_t{9}}) {
        // Invoke raises the click without asking whether the button is interactable, so the
        // popup's own handling has to turn it down.
        Item(i)._button.Get()->Clicked().Invoke();
    }
    EXPECT_TRUE(video->Placements.empty());
    Item(5)._button.Get()->Clicked().Invoke();
    EXPECT_EQ(video->Placements, (std::vector<std::string>{"MonsterUnlockShop"}));
    video->Finish(false);
    EXPECT_TRUE(popups->Requests.empty());
    EXPECT_EQ(Item(5).State(), S::Unlocked);

    // The unwatched video left the item unlocked, so the same item can be tapped again.
    Item(5)._button.Get()->Clicked().Invoke();
    video->Finish(true);
    ASSERT_EQ(popups->Requests.size(), 1u);
    EXPECT_EQ(popups->Requests[0].Type, "MonsterUnlock");
    EXPECT_TRUE(popups->Requests[0].Additive);
    EXPECT_EQ(popups->Requests[0].Data.Type, unlocked);
    EXPECT_TRUE(popups->Requests[0].Data.IsFree);
    // The item already shows Owned while the service still says Unlocked, so the two differ until
    // the unlock popup is answered.
    EXPECT_EQ(Item(5).State(), S::Owned);
    // The monster is bought by the unlock popup's button, not here.
    EXPECT_EQ(service->GetMonsterState(unlocked), S::Unlocked);
}

TEST_F(MonstersPopupTest, CloseWaitsForTheShowAnimation) {
    Show(*popup);
    // No frame has been run since Show, so the animation cannot have ended and this click must not
    // close the popup.
    views.Collection->_closeButton.Get()->Clicked().Invoke();
    EXPECT_TRUE(popup->IsPopupShown());
    runtime.RunFrames(60);
    // The screen button is a second way to close, tried once the animation is over; the frames
    // after it let the hiding finish.
    views.Collection->_screenButton.Get()->OnClick.Invoke();
    runtime.RunFrames(60);
    EXPECT_FALSE(popup->IsPopupShown());
}

} // namespace
