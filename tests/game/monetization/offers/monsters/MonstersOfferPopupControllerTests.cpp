#include "game/monetization/offers/monsters/MonstersOfferPopupController.h"

#include "game/monetization/ads/CtaButtonController.h"
#include "game/monetization/offers/monsters/MonstersOfferPopupView.h"
#include "tests/game/monetization/offers/monsters/MonstersOfferTestSupport.h"

using namespace Game;
using namespace MonsterPopupTests;
using namespace MonstersOfferTests;

namespace {

using S = MonsterProgressState;

class MonstersOfferPopupTest : public MonsterPopupFixture {
protected:
    MonstersOfferPopupTest() {
        const std::vector<MonsterType>& queue = service->GetUnlockQueue();
        // Three monsters for an offer that takes two: the one left over shows later that the
        // offered ones are used up.
        for (size_t i = 1; i <= 3; ++i) service->SetMonsterState(queue.at(i), S::Unlocked);
        // Called without a count this only reads the candidates and marks none, so the offer
        // opened later still finds the same monsters. The first two of the list are the ones it is
        // expected to take.
        offered = service->GetMonstersForOffer();
        offered.resize(2);
        Engine::GameObject* object = Engine::GameObject::Create("offers");
        Engine::GameObject::Create("Canvas", &object->GetTransform())->AddComponent<Engine::Canvas>();
        Engine::GameObject* unlockObject = Engine::GameObject::Create("StandInUnlock", &object->GetTransform());
        offerContext = object->AddComponent<OfferContext>();
        // Everything the context binds must be set before Initialize(), since its bindings are
        // installed from these fields. It does not initialise itself when added, which leaves room
        // for this.
        offerContext->Model = model;
        offerContext->Monsters = service;
        offerContext->Settings = settings;
        offerContext->Loader = loader;
        offerContext->Video = video;
        offerContext->Heard = heardOffer;
        offerContext->UnlockView = unlockObject->AddComponent<StandInUnlockView>();
        offerContext->Initialize();
        offerContext->RootController().AddController(std::make_shared<LoadRecorder>(heardOffer));
        manager = offerContext->GetInstance<Corvane::Popups::IPopupsManager>();
    }
    // Looks two levels down, because popup controllers are children of the popups manager's
    // controller and not of the root. Gives null when no popup is of type T; Offer() and Unlock()
    // count on a match.
    template <class T>
    T* Find() {
        for (const auto& child : offerContext->RootController().Children()) {
            if (auto* popups = dynamic_cast<Corvane::Popups::PopupsController*>(child.get())) {
                for (const auto& popup : popups->Children())
                    if (auto* found = dynamic_cast<T*>(popup.get())) return found;
            }
        }
        return nullptr;
    }
    MonstersOfferPopupController& Offer() { return *Find<MonstersOfferPopupController>(); }
    StandInUnlockPopup& Unlock() { return *Find<StandInUnlockPopup>(); }
    void OpenOnLevel(int level) {
        // The level is set before the event, as the offer is decided from the model's level when
        // the load is heard.
        model->SetDebugLevel(level);
        offerContext->DispatchEvent(Events::LevelEvents::Loaded);
        runtime.RunFrames(40);
    }

    std::shared_ptr<MonstersOfferSettings> settings = std::make_shared<MonstersOfferSettings>();
    std::shared_ptr<std::vector<std::string>> heardOffer = std::make_shared<std::vector<std::string>>();
    std::vector<MonsterType> offered;
    OfferContext* offerContext = nullptr;
    std::shared_ptr<Corvane::Popups::IPopupsManager> manager;
};

TEST_F(MonstersOfferPopupTest, TheModuleBindsItsPartsAndShowsTheOfferedMonstersPictures) {
    // The order counts here too: the view and both controllers are compared as a list.
    EXPECT_EQ(offerContext->Feature->BoundTypes(), (std::vector<std::string>{"Game.MonstersOfferPopupView", "Game.MonstersOfferController",
                                                                             "Game.MonstersOfferPopupController"}));
    OpenOnLevel(1);
    ASSERT_TRUE(Offer().IsPopupShown());
    EXPECT_EQ(Offer().OfferedMonsters(), offered);
    auto view = offerContext->GetInstance<MonstersOfferPopupView>();
    ASSERT_GE(view->_monstersImages.size(), 2u);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    for (size_t i = 0; i < 2; ++i) {
        // Compares the sprite instances themselves, so picture i must belong to offered monster i.
        EXPECT_EQ(view->_monstersImages[i].Get()->GetSprite(), service->GetLargeLoadableSprite(offered[i])->GetInstance()) << i;
    }
    // Marked offered and saved at once: a fresh read of the table offers only the third.
    auto reloaded = Reloaded();
    EXPECT_EQ(reloaded->GetMonstersForOffer().size(), 1u);
}

TEST_F(MonstersOfferPopupTest, AWatchedVideoOpensOneFreeUnlockPerMonsterInTurnThenReloadsTheLevel) {
    OpenOnLevel(1);
    Offer().CtaController()->OnClicked();
    EXPECT_EQ(video->Placements, std::vector<std::string>{"MonstersOffer"});
    // The click only starts the video. The reward hangs on this result, and the offer has to hide
    // before the first unlock opens.
    video->Finish(true);
    runtime.RunFrames(40);
    EXPECT_FALSE(Offer().IsPopupShown());
    const std::string first = "MonsterUnlock " + ToString(offered[0]) + " free";
    const std::string second = "MonsterUnlock " + ToString(offered[1]) + " free";
    EXPECT_EQ(*heardOffer, std::vector<std::string>{first});
    // The next one waits until the queue is empty.
    runtime.RunFrames(20);
    EXPECT_EQ(heardOffer->size(), 1u);
    // Hiding the first unlock empties the queue, which lets the second one open; hiding the second
    // brings the level reload in the same way.
    Unlock().HidePopup();
    runtime.RunFrames(5);
    EXPECT_EQ(*heardOffer, (std::vector<std::string>{first, second}));
    Unlock().HidePopup();
    runtime.RunFrames(5);
    EXPECT_EQ(*heardOffer, (std::vector<std::string>{first, second, "Load"}));
    EXPECT_TRUE(manager->IsEmpty());
    runtime.RunFrames(30);
    // Further frames add nothing: the level is reloaded once, not on every frame with an empty
    // queue.
    EXPECT_EQ(heardOffer->size(), 3u);
}

TEST_F(MonstersOfferPopupTest, AFailedVideoKeepsTheOfferAndCancelClosesItWithoutUnlocking) {
    OpenOnLevel(1);
    Offer().CtaController()->OnClicked();
    video->Finish(false);
    runtime.RunFrames(40);
    EXPECT_TRUE(Offer().IsPopupShown());
    offerContext->GetInstance<MonstersOfferPopupView>()->CancelClicked.Invoke();
    runtime.RunFrames(60);
    EXPECT_FALSE(Offer().IsPopupShown());
    EXPECT_TRUE(manager->IsEmpty());
    EXPECT_TRUE(heardOffer->empty());
    // Being offered is kept apart from the progress state: the declined monsters are still
    // Unlocked, though they no longer count for an offer.
    for (MonsterType type : offered) EXPECT_EQ(service->GetMonsterState(type), S::Unlocked);
    // The declined monsters do not come back: one is left, too few for the next cycle.
    OpenOnLevel(7);
    EXPECT_FALSE(Offer().IsPopupShown());
    EXPECT_TRUE(manager->IsEmpty());
}

} // namespace
