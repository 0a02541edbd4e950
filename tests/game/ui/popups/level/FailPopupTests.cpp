/*
 * Shows the fail popup and checks its pulsing text and its restart, sent either by a tap on the
 * screen button or by a scripted answer. The settings are set before the controller is made, and
 * the frames are run by hand, so the pulse can be sampled frame by frame.
 */
#include "game/ui/popups/level/FailPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "tests/game/ui/popups/level/PopupTestSupport.h"

#include <cmath>

using namespace Game;
using namespace PopupTests;

namespace {

class FailPopupTest : public PopupFixture {
protected:
    FailPopupTest() {
        // An amplitude of 0.1 around 1 gives the bounds 0.9 and 1.1 that the pulse test checks.
        settings->TextScaleAmplitude = 0.1f;
        settings->TextScaleSpeed = 3.0f;
        popup = Add(std::make_shared<FailPopupController>(*views.Fail, settings, answers), "Fail");
    }
    std::shared_ptr<FailPopupSettings> settings = std::make_shared<FailPopupSettings>();
    std::shared_ptr<FailPopupController> popup;
};

TEST_F(FailPopupTest, TheTextPulsesAndATapRestartsWithoutHidingThePopup) {
    Show(*popup);
    EXPECT_TRUE(views.Fail->GetGameObject().ActiveSelf());
    // Both start outside the expected range on the far side, so the first sample replaces them.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 90; ++i) {
        runtime.RunFrame();
        low = std::min(low, views.Fail->TextScale());
        high = std::max(high, views.Fail->TextScale());
    }
    EXPECT_GE(low, 0.9f - 1e-4f);
    EXPECT_LE(high, 1.1f + 1e-4f);
    EXPECT_GT(high - low, 0.1f);
    views.Fail->_screenButton.Get()->OnClick.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"Restart@0"}));
    // The restart's clear of the popups manager hides it.
    EXPECT_TRUE(popup->IsPopupShown());
}

TEST_F(FailPopupTest, AnAnswerTapsOneFrameAfterTheShow) {
    answers->AcceptAll();
    Show(*popup);
    EXPECT_TRUE(heard.empty());
    runtime.RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"Restart@0"}));
}

} // namespace
