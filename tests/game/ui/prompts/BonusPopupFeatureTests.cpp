/*
 * Drives the bonus popup module through level loads, a rewarded video and the close button, in the
 * bare context of the shared prompt fixture. Whether the popup shows depends on a stored key: the
 * first bonus level writes it and shows nothing, later ones show the popup. Tests that need the
 * popup at the first load write the key before they start the context. Results are read from the
 * view, the popup's controller, the popups manager and the recorded level events.
 */
#include "game/ui/prompts/BonusPopupFeature.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/monetization/ads/CtaButtonController.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/prompts/BonusPopup.h"
#include "game/ui/prompts/BonusPopupTriggerController.h"
#include "tests/game/ui/prompts/PromptTestSupport.h"

using namespace Game;
using namespace PromptTests;

namespace {

class BonusPopupFeatureTest : public PromptFixture {
protected:
    void StartBound() {
        // Set before Start, because the module is bound while the context initialises and binds
        // nothing when this is false.
        bonusSettings->IsAvailable = true;
        Start([this](Context& c) { feature = c.BindFeature<BonusPopupFeature>(); });
    }
    // Popup controllers are children of the popups manager and not of the root, hence the two
    // nested walks. It needs a started context, and it throws when the module was not bound.
    BonusPopupController& Popup() {
        for (const auto& child : context->RootController().Children()) {
            if (auto* manager = dynamic_cast<Corvane::Popups::PopupsController*>(child.get())) {
                for (const auto& popup : manager->Children())
                    if (auto* bonus = dynamic_cast<BonusPopupController*>(popup.get())) return *bonus;
            }
        }
        throw std::runtime_error("no bonus popup controller");
    }
    // View and controller have to agree, so a popup that is half hidden does not count as shown.
    bool Shown() { return views.Bonus->GetGameObject().ActiveSelf() && Popup().IsPopupShown(); }
    std::shared_ptr<BonusPopupFeature> feature;
};

TEST_F(BonusPopupFeatureTest, SwitchedOffItBindsNothingAndBonusLevelsLoadWithoutThePopup) {
    bonusSettings->IsAvailable = false;
    Start([this](Context& c) { feature = c.BindFeature<BonusPopupFeature>(); });
    EXPECT_TRUE(feature->BoundTypes().empty());
    EXPECT_FALSE(context->Container().HasBinding<BonusPopupTriggerController>());
    // Loaded twice, because the first bonus level shows no popup even with the module bound; the
    // second one would.
    for (int i = 0; i < 2; ++i) LoadLevel(5, LevelType::Bonus);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(BonusPopupTriggerController::NotFirstTimeKey));
    EXPECT_TRUE(popups->IsEmpty());
}

TEST_F(BonusPopupFeatureTest, TheFirstBonusLevelStoresTheKeyAndEveryLaterOneShowsThePopup) {
    StartBound();
    EXPECT_EQ(feature->BoundTypes(),
              (std::vector<std::string>{"Game.BonusPopupTriggerController", "Game.BonusPopupController", "Game.BonusPopupView"}));
    // Other level types do nothing, not even store the key.
    LoadLevel(4, LevelType::Boss);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(BonusPopupTriggerController::NotFirstTimeKey));
    LoadLevel(5, LevelType::Bonus);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(BonusPopupTriggerController::NotFirstTimeKey), 1);
    // Stored at once: a fresh read of the folder finds it.
    Engine::PlayerPrefs::Reload();
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(BonusPopupTriggerController::NotFirstTimeKey));
    LoadLevel(11, LevelType::Bonus);
    EXPECT_TRUE(Shown());
}

TEST_F(BonusPopupFeatureTest, AWatchedVideoHidesThePopupAndTheBonusLevelIsPlayed) {
    // With the key already stored, the first load of this test counts as a later bonus level.
    Engine::PlayerPrefs::SetInt(BonusPopupTriggerController::NotFirstTimeKey, 1);
    StartBound();
    LoadLevel(5, LevelType::Bonus);
    ASSERT_TRUE(Shown());
    ASSERT_NE(Popup().CtaController(), nullptr);
    // A video not watched to its end leaves the offer up.
    Popup().CtaController()->OnClicked();
    EXPECT_EQ(video->Placements, std::vector<std::string>{"Bonus"});
    video->Finish(false);
    // Thirty frames of 1/60 s are half a second, enough for a hide to finish if one had begun.
    runtime.RunFrames(30);
    EXPECT_TRUE(Shown());
    Popup().CtaController()->OnClicked();
    video->Finish(true);
    runtime.RunFrames(30);
    EXPECT_FALSE(Popup().IsPopupShown());
    EXPECT_FALSE(views.Bonus->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popups->IsEmpty());
    EXPECT_TRUE(heard.empty()); // no skip
}

TEST_F(BonusPopupFeatureTest, ClosingHidesThePopupAndSkipsToTheNextLevel) {
    Engine::PlayerPrefs::SetInt(BonusPopupTriggerController::NotFirstTimeKey, 1);
    StartBound();
    LoadLevel(5, LevelType::Bonus);
    ASSERT_TRUE(Shown());
    views.Bonus->_closeButton.Get()->Clicked().Invoke();
    // Checked before a frame runs: the skip goes out with the click and does not wait for the
    // popup to hide.
    EXPECT_EQ(heard, std::vector<std::string>{"Next"});
    runtime.RunFrames(30);
    EXPECT_FALSE(Popup().IsPopupShown());
    EXPECT_TRUE(popups->IsEmpty());
    // A second click on the hidden popup sends nothing more.
    views.Bonus->_closeButton.Get()->Clicked().Invoke();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(video->Placements.empty());
}

} // namespace
