/*
 * Follows an offer that is already up to its two ends: a watched video, which gives the hat, or a
 * cancel, which gives nothing. The button starts a scripted video, and the test decides how it
 * finishes. The reward and its events come at once with the result, while hiding the popup takes
 * further frames.
 */
#include "game/monetization/offers/onetime/OneTimeOfferPopupController.h"

#include "game/monetization/ads/CtaButtonController.h"
#include "tests/game/monetization/offers/onetime/OneTimeOfferTestSupport.h"

using namespace Game;
using namespace OneTimeOfferTests;

namespace {

class OneTimeOfferPopupTest : public OneTimeOfferFixture {
protected:
    void Offer() {
        // The level is set before the start, so the catalogue's load is already a valid chance and
        // the offer opens without a level load.
        model->SetDebugLevel(2);
        Start();
        CatalogueLoaded();
        ASSERT_TRUE(Shown());
        ASSERT_NE(Popup()->CtaController(), nullptr);
    }
};

TEST_F(OneTimeOfferPopupTest, AWatchedVideoWearsTheHatThenTellsAndHides) {
    Offer();
    const int offered = OfferedIndex();
    // A video not watched to its end leaves the offer up and the hat as it was.
    Popup()->CtaController()->OnClicked();
    EXPECT_EQ(video->Placements, std::vector<std::string>{"OneTimeOffer"});
    video->Finish(false);
    runtime.RunFrames(40);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(skins->HasActiveSkin(SkinType::Hat));
    EXPECT_TRUE(heard.empty());

    // The button works again after a failed video, for the same offer and the same hat.
    Popup()->CtaController()->OnClicked();
    video->Finish(true);
    ASSERT_TRUE(skins->HasActiveSkin(SkinType::Hat));
    EXPECT_EQ(skins->GetActiveSkinIndex(SkinType::Hat), offered);
    EXPECT_TRUE(skins->GetActiveSkinData(SkinType::Hat)->IsOwned());
    // The skin change is sent before the acceptance, so a listener to OfferAccepted finds the hat
    // already worn.
    EXPECT_EQ(heard, (std::vector<std::string>{"SkinChanged Hat", "OfferAccepted"}));
    runtime.RunFrames(40);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_FALSE(context->GetInstance<OneTimeOfferPopupView>()->GetGameObject().ActiveSelf());
}

TEST_F(OneTimeOfferPopupTest, CancelHidesWithoutAReward) {
    Offer();
    Cancel();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_FALSE(skins->HasActiveSkin(SkinType::Hat));
    EXPECT_TRUE(heard.empty());
    // Cancelling never asks for a video.
    EXPECT_TRUE(video->Placements.empty());
    // A late success of the hidden popup gives nothing either.
    Popup()->CtaController()->InvokeSuccess();
    EXPECT_FALSE(skins->HasActiveSkin(SkinType::Hat));
    EXPECT_TRUE(heard.empty());
}

} // namespace
