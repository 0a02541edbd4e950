/*
 * Checks that the popups' built-in art and views agree with what the game expects of them. One
 * test compares the gauge wedges compiled into the content with the authored settings file; the
 * other builds all the views under a bare canvas and looks for the parts each one refers to, then
 * paints every popup sprite.
 */
#include "game/content/popups/PopupsContent.h"

#include "engine/app/Runtime.h"
#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/content/popups/PopupSprites.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/RewardsButtons.h"
#include "game/ui/popups/level/AdLoaderPopup.h"
#include "game/ui/popups/level/FailPopup.h"
#include "game/ui/popups/level/RevivePopup.h"
#include "game/ui/popups/level/SettingsPopup.h"
#include "game/ui/popups/level/WinPopupView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace Game;

// The wedges exist twice, as constants for the drawing and as JSON in the settings, so a change to
// one must be made in the other, in the same order.
TEST(PopupsContentTest, TheGaugeArtDrawsTheAuthoredWedges) {
    std::ifstream file(std::string(CRITTERHOLD_SOURCE_CONTENT_DIR) + "/settings/WinPopupSettings.json");
    std::stringstream text;
    text << file.rdbuf();
    const Engine::Json settings = Engine::ParseJson(text.str());
    const Engine::Json& wedges = settings.at("GaugeWedges");
    // The loop indexes both lists with the same i, so differing sizes have to stop the test here.
    ASSERT_EQ(wedges.size(), PopupsContent::GaugeWedges.size());
    for (size_t i = 0; i < wedges.size(); ++i) {
        EXPECT_FLOAT_EQ(wedges[i].at("Multiplier").get<float>(), PopupsContent::GaugeWedges[i].Multiplier) << i;
        EXPECT_FLOAT_EQ(wedges[i].at("MaxAngle").get<float>(), PopupsContent::GaugeWedges[i].MaxAngle) << i;
    }
    // The arrow's swing stays on the drawn gauge.
    EXPECT_LE(settings.at("GaugeMaxAngle").get<float>(), PopupsContent::GaugeWedges.back().MaxAngle);
}

TEST(PopupsContentTest, EveryViewIsBuiltInactiveWithAllItsParts) {
    Engine::Runtime runtime;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    const PopupsContent::Views views = PopupsContent::Build(canvas->GetTransform());
    // Asserted because everything below goes through these pointers.
    ASSERT_TRUE(views.Win && views.Revive && views.Fail && views.Settings && views.AdLoader);
    // The casts give the list one element type; the five view classes differ, and a braced list in
    // a range-for cannot deduce a common base.
    for (Engine::Component* view : {static_cast<Engine::Component*>(views.Win), static_cast<Engine::Component*>(views.Revive),
                                    static_cast<Engine::Component*>(views.Fail), static_cast<Engine::Component*>(views.Settings),
                                    static_cast<Engine::Component*>(views.AdLoader)}) {
        EXPECT_FALSE(view->GetGameObject().ActiveSelf()) << view->GetGameObject().Name();
    }
    const WinPopupView& win = *views.Win;
    EXPECT_TRUE(win._canvasGroup.Get() && win._animator.Get() && win._levelText.Get() && win._scoreText.Get());
    EXPECT_TRUE(win._chestImage.Get() && win._gaugeContainer.Get() && win._gaugeArrowTransform.Get());
    // Both buttons are asserted, not just expected, because the next line reaches inside the
    // claim-X button.
    ASSERT_TRUE(win._buttonClaimX.Get() && win._buttonClaim.Get());
    EXPECT_TRUE(win._buttonClaimX.Get()->_videoIcon.Get() && win._buttonClaimX.Get()->_rewardsText.Get());
    EXPECT_TRUE(views.Revive->_animator.Get() && views.Revive->_buttonRevive.Get() && views.Revive->_buttonCancel.Get());
    EXPECT_GT(views.Revive->_animator.Get()->GetDuration(), 1.0f);
    EXPECT_TRUE(views.Fail->_textTransform.Get() && views.Fail->_screenButton.Get());
    const SettingsPopupView& settings = *views.Settings;
    EXPECT_TRUE(settings._backgroundButton.Get() && settings._soundButton.Get() && settings._vibroButton.Get());
    EXPECT_TRUE(settings._soundEnabledIcon.Get() && settings._soundDisabledIcon.Get() && settings._vibroEnabledIcon.Get() &&
                settings._vibroDisabledIcon.Get());
    EXPECT_TRUE(settings._gdprButton.Get() && settings._restoreButton.Get() && settings._nameText.Get());
    EXPECT_TRUE(views.AdLoader->_cancelButton.Get());
    // Every picture is painted, at its size.
    for (std::string_view path : PopupSprites::All) {
        // Paint is called directly, so the pictures need no registration with the resources first.
        const auto sprite = PopupSprites::Paint(path);
        ASSERT_TRUE(sprite && sprite->Texture) << path;
        EXPECT_EQ(sprite->Texture->Width(), PopupSprites::Size) << path;
    }
}
