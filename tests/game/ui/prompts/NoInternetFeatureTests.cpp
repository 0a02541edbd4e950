/*
 * Checks when the popup that blocks play without a connection appears and when a retry lifts it. A
 * level load and a beaten boss both start the check, whose outcome depends on the level number,
 * the reachability, the no-ads purchase and the editor flag. Tests put these in place before they
 * send the event, then run a frame before they look for the popup.
 */
#include "game/ui/prompts/NoInternetFeature.h"

#include "game/shell/events/GameEvents.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/prompts/NoInternetController.h"
#include "game/ui/prompts/NoInternetPopup.h"
#include "tests/game/ui/prompts/PromptTestSupport.h"

using namespace Game;
using namespace PromptTests;

namespace {

class NoInternetTest : public PromptFixture {
protected:
    void StartNoInternet() {
        Start([this](Context& c) { feature = c.BindFeature<NoInternetFeature>(); });
    }
    // The manager has to hold a popup as well, so a view that was merely left active does not
    // pass.
    bool Shown() const { return views.NoInternet->GetGameObject().ActiveSelf() && !popups->IsEmpty(); }
    void Retry() {
        views.NoInternet->_retryButton.Get()->Clicked().Invoke();
        // Half a second at 1/60 s a frame, so a hide can finish before the caller looks.
        runtime.RunFrames(30);
    }
    std::shared_ptr<NoInternetFeature> feature;
};

TEST_F(NoInternetTest, TheModuleBindsItsViewControllerAndPopup) {
    StartNoInternet();
    EXPECT_EQ(feature->BoundTypes(), (std::vector<std::string>{"Game.NoInternetPopupView", "Game.NoInternetController",
                                                                "Game.NoInternetPopupController"}));
    // It hears a level's load before the regular controllers.
    const Corvane::Essence::Controller* controller = nullptr;
    for (const auto& child : context->RootController().Children()) {
        if (dynamic_cast<NoInternetController*>(child.get())) controller = child.get();
    }
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->EventsPriority(), Corvane::Essence::ControllerEventPriority::High);
}

TEST_F(NoInternetTest, ItBlocksFromLevelOneOfflineWithAdsOnOutsideTheEditor) {
    struct Case {
        const char* Name;
        int Level;
        bool Online;
        bool NoAds;
        bool Editor;
        bool Blocks;
    };
    for (const Case& c : {Case{"level 1 offline", 1, false, false, false, true}, Case{"level 7 offline", 7, false, false, false, true},
                          Case{"level 0 offline", 0, false, false, false, false}, Case{"online", 3, true, false, false, false},
                          Case{"after the no-ads purchase", 3, false, true, false, false},
                          Case{"in the editor", 3, false, false, true, false}}) {
        // A fresh model for each case, or the no-ads purchase of one would carry over to the next.
        // It must be in place before StartNoInternet hands it to the context.
        model = std::make_shared<GameModel>();
        if (c.NoAds) model->SetNoAdsPurchased();
        Engine::Application::SetIsEditor(c.Editor);
        SetOnline(c.Online);
        StartNoInternet();
        LoadLevel(c.Level);
        EXPECT_EQ(Shown(), c.Blocks) << c.Name;
        Engine::Application::SetIsEditor(false);
        // The canvas with the views lies under this object and goes with it. The frame lets the
        // old context go before the next case builds its own.
        Engine::GameObject::Destroy(&context->GetGameObject());
        runtime.RunFrame();
    }
}

TEST_F(NoInternetTest, ABeatenBossChecksToo) {
    SetOnline(false);
    // The boss event carries no level number, so the model is given one beforehand; at level 0
    // nothing would be blocked.
    model->SetDebugLevel(4);
    StartNoInternet();
    context->DispatchEvent(Events::GameEvents::BossBeaten);
    runtime.RunFrame();
    EXPECT_TRUE(Shown());
    // A second request while it shows is refused by the popups manager, and it stays one popup.
    LoadLevel(4);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "\"NoInternet\" popup twice"));
    EXPECT_TRUE(Shown());
}

TEST_F(NoInternetTest, ARetryOfflineKeepsTheBlockAndARetryOnlineLiftsIt) {
    SetOnline(false);
    StartNoInternet();
    LoadLevel(2);
    ASSERT_TRUE(Shown());
    Retry();
    EXPECT_TRUE(Shown());
    SetOnline(true);
    Retry();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(popups->IsEmpty());
}

} // namespace
