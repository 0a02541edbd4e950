/*
 * Puts a focused tutorial over the upgrade button, or over the evolve button of the upgrade popup,
 * and checks when it starts, what it moves and how it ends. The fixture builds the tutorial view
 * from plain parts next to the game's own popup, with a popup manager the test can switch. Each
 * test sends a level or monster event, runs frames and looks at the parents of the buttons and the
 * hand. A key in PlayerPrefs marks a tutorial as used, so a second event of the same kind starts
 * nothing.
 */
#include "game/ui/hud/upgrade/FocusedTutorialController.h"

#include "game/content/popups/MonsterPopupsContent.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/popups/monsters/MonstersUpgradePopupView.h"
#include "tests/game/ui/hud/upgrade/UpgradeTestSupport.h"

using namespace Game;
using namespace UpgradeTests;
using Events::LevelEvents;
using Events::MonsterEvents;

namespace {

// Reduced to one switch: the show and clear calls do nothing, so Empty alone tells the controller
// whether popups are in the way.
class Popups : public Corvane::Popups::IPopupsManager {
public:
    bool Empty = true;
    void Clear() override {}
    void ShowPopup(const std::string&, Engine::AnyRef) override {}
    void ShowPopupAdditive(const std::string&, Engine::AnyRef) override {}
    bool IsEmpty() const override { return Empty; }
};

class FocusedTutorialTest : public UpgradeFixture {
protected:
    // The base fixture has already built the canvas, the view and the services when this body
    // runs. The settings are filled and the view's parts wired before the controller is made, and
    // the controller joins the context before Initialize.
    FocusedTutorialTest() {
        Engine::GameObject* root = Part("FocusedTutorial", canvas->GetTransform());
        Engine::GameObject* container = Part("Container", root->GetTransform());
        Engine::GameObject* hand = Part("Hand", root->GetTransform());
        Engine::GameObject* inner = Part("Inner", hand->GetTransform());
        tutorial = root->AddComponent<FocusedTutorialView>();
        tutorial->_container = &container->GetTransform();
        tutorial->_handTransform = &hand->GetTransform();
        tutorial->_handLocalTransform = &Engine::RectTransform::Of(*inner);
        // The tutorial starts inactive; bringing it up is left to the controller.
        root->SetActive(false);
        upgradePopup = &MonsterPopupsContent::BuildUpgrade(canvas->GetTransform());
        tutorialSettings->HandOffset = Engine::Vector2(30.0f, -20.0f);
        tutorialSettings->HandAmplitude = 10.0f;
        tutorialSettings->HandSpeed = 3.0f;
        // There is no UpgradeButtonController in this fixture to show the button in answer to
        // events, so it is switched on by hand.
        view->GetGameObject().SetActive(true);
        controller = std::make_shared<FocusedTutorialController>(*tutorial, *view, *upgradePopup, tutorialSettings, model, upgrades, popups);
        context->Add(controller);
        context->Initialize();
    }
    SimpleButton& UpgradeButton() { return *view->_button.Get(); }
    SimpleCtaButton& EvolveButton() { return *upgradePopup->_evolveButton.Get(); }

    FocusedTutorialView* tutorial = nullptr;
    MonstersUpgradePopupView* upgradePopup = nullptr;
    std::shared_ptr<FocusedTutorialSettings> tutorialSettings = std::make_shared<FocusedTutorialSettings>();
    std::shared_ptr<Popups> popups = std::make_shared<Popups>();
    std::shared_ptr<FocusedTutorialController> controller;
};

TEST_F(FocusedTutorialTest, TheUpgradeTutorialWaitsForThePopupsLiftsTheButtonAndRunsOnce) {
    // The tutorial moves the cell that holds the button, not the button alone, so the cell's own
    // parent is kept to prove the return.
    Engine::Transform* cell = UpgradeButton().GetTransform().Parent();
    Engine::Transform* cellParent = cell->Parent();
    // Not while the balance cannot pay.
    model->GemsBalance = upgrades->GetPowerPrice() - 1;
    // One gem short: nothing starts and no key is stored, so the one showing is not used up.
    context->DispatchEvent(LevelEvents::Loaded);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(FocusedTutorialController::UpgradeTutorialKey));
    EXPECT_FALSE(controller->IsTutorialActive());

    // A balance equal to the price is enough. The open popup is now the one thing that holds the
    // tutorial back.
    model->GemsBalance = upgrades->GetPowerPrice();
    popups->Empty = false;
    context->DispatchEvent(LevelEvents::Loaded);
    // Stored at once, before it shows.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(FocusedTutorialController::UpgradeTutorialKey), 1);
    runtime.RunFrames(10);
    EXPECT_EQ(cell->Parent(), cellParent);
    popups->Empty = true;
    // Half a second at 60 frames a second, enough for the wait to notice the empty manager and for
    // the view to show.
    runtime.RunFrames(30);
    EXPECT_TRUE(controller->IsTutorialActive());
    EXPECT_EQ(cell->Parent(), tutorial->Container());
    // The hand goes under the button itself while the cell goes into the container, so the hand
    // travels with what it points at.
    EXPECT_EQ(tutorial->HandTransform()->Parent(), &UpgradeButton().GetTransform());
    EXPECT_TRUE(tutorial->IsVisible);
    // The tap ends it: everything goes back where it was.
    UpgradeButton().Clicked().Invoke();
    runtime.RunFrames(30);
    EXPECT_FALSE(controller->IsTutorialActive());
    EXPECT_EQ(cell->Parent(), cellParent);
    EXPECT_EQ(tutorial->HandTransform()->Parent(), &tutorial->GetTransform());
    EXPECT_FALSE(tutorial->IsVisible);
    // Never again.
    context->DispatchEvent(LevelEvents::Loaded);
    runtime.RunFrames(10);
    EXPECT_FALSE(controller->IsTutorialActive());
}

// Unlike the upgrade case, the button itself changes parent here, and two frames are enough
// because no popup is reported open. The second UpgradeStart finds the key stored by the first.
TEST_F(FocusedTutorialTest, TheEvolveTutorialLiftsTheEvolveButtonAtOnceAndRunsOnce) {
    Engine::Transform* parent = EvolveButton().GetTransform().Parent();
    context->DispatchEvent(MonsterEvents::UpgradeStart);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(FocusedTutorialController::EvolveTutorialKey), 1);
    runtime.RunFrames(2);
    EXPECT_TRUE(controller->IsTutorialActive());
    EXPECT_EQ(EvolveButton().GetTransform().Parent(), tutorial->Container());
    EvolveButton().Clicked().Invoke();
    runtime.RunFrames(30);
    EXPECT_EQ(EvolveButton().GetTransform().Parent(), parent);
    context->DispatchEvent(MonsterEvents::UpgradeStart);
    runtime.RunFrames(2);
    EXPECT_FALSE(controller->IsTutorialActive());
    // A stored key from an earlier run keeps the other one from showing too.
    EXPECT_TRUE(controller->IsDue(FocusedTutorialController::UpgradeTutorialKey));
    EXPECT_FALSE(controller->IsDue(FocusedTutorialController::EvolveTutorialKey));
}

} // namespace
