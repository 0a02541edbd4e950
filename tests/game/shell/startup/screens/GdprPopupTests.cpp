/*
 * Drives a consent popup through a show without a timer and a show with one, on a scene built by
 * hand. The fixture wires three switches and a play button into the popup; the tests press them
 * and let frames run. Play opens when all three switches are on or, in the timed show, when the
 * time has run out. A click on it ends the task that ShowAsync returned.
 */
#include "game/shell/startup/screens/GdprPopup.h"

#include "engine/app/Runtime.h"
#include "tests/game/shell/startup/screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class GdprPopupTest : public ::testing::Test {
protected:
    GdprPopupTest() {
        runtime.SetFrameDelta(0.25);
        Engine::GameObject* object = Engine::GameObject::Create("GdprPopup");
        // Kept inactive until the fields are set, so that nothing the popup does on activation
        // meets an unset field.
        object->SetActive(false);
        popup = object->AddComponent<GdprPopup>();
        Engine::GameObject* content = Engine::GameObject::Create("Content", &object->GetTransform());
        popup->_content = content;
        popup->_switcherA = ScreenTest::Switch(content->GetTransform(), "Analytics");
        popup->_switcherB = ScreenTest::Switch(content->GetTransform(), "Ads");
        popup->_switcherC = ScreenTest::Switch(content->GetTransform(), "Age");
        popup->_playButton = ScreenTest::Button(content->GetTransform(), "Play");
        content->SetActive(false);
        object->SetActive(true);
    }
    std::string PlayText() const { return popup->_playButton->Text(); }
    bool PlayEnabled() const { return popup->_playButton->IsEnabled(); }
    // Sends the press alone, without a release, then spends two frames. That is 0.5 s, which
    // counts towards the timed show.
    void Press(Switcher& switcher) {
        Engine::PointerEventData data;
        switcher.OnPointerDown(data);
        runtime.RunFrames(2); // past the knob's travel
    }

    Engine::Runtime runtime;
    GdprPopup* popup = nullptr;
};

TEST_F(GdprPopupTest, TheShowTurnsEverySwitchOnAndPlayOpensOnlyWithAllThreeOn) {
    EXPECT_EQ(GdprPopup::Instance(), popup);
    EXPECT_FALSE(popup->_switcherA->IsEnabled);
    Engine::Task<> shown = popup->ShowAsync();
    EXPECT_TRUE(popup->_content->ActiveSelf());
    runtime.RunFrames(2);
    EXPECT_TRUE(popup->IsConfirmed);
    EXPECT_TRUE(PlayEnabled());
    EXPECT_EQ(PlayText(), "PLAY!");
    Press(*popup->_switcherB);
    EXPECT_FALSE(popup->IsConfirmed);
    EXPECT_FALSE(PlayEnabled()); // no timer in this build: consent is the only way on
    // 300 frames are 75 s, longer than the 60 s of the timed show.
    runtime.RunFrames(300);
    EXPECT_FALSE(PlayEnabled());
    EXPECT_EQ(PlayText(), "PLAY!");
    Press(*popup->_switcherB);
    EXPECT_TRUE(PlayEnabled());
    ScreenTest::Click(*popup->_playButton);
    EXPECT_FALSE(popup->_content->ActiveSelf());
    EXPECT_TRUE(popup->IsCompleted());
    runtime.RunFrame();
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(GdprPopupTest, WithATimerPlayCountsDownAndOpensWhenTheTimeRunsOut) {
    Engine::Task<> shown = popup->ShowAsync(true);
    runtime.RunFrames(2);
    EXPECT_EQ(PlayText(), "PLAY!"); // confirmed: no count
    Press(*popup->_switcherA);
    EXPECT_FALSE(PlayEnabled());
    // 60 s less the frames so far (a quarter second each), rounded up.
    runtime.RunFrame();
    EXPECT_EQ(PlayText(), "PLAY!(59)");
    // 58.75 s were left; 10 s later it is 48.75 s, shown as 49.
    runtime.RunFrames(4 * 10);
    EXPECT_EQ(PlayText(), "PLAY!(49)");
    EXPECT_FALSE(PlayEnabled());
    // Another 50 s brings the total to 61.25 s, past the limit.
    runtime.RunFrames(4 * 50);
    EXPECT_TRUE(popup->IsTimeout());
    EXPECT_TRUE(PlayEnabled());
    EXPECT_EQ(PlayText(), "PLAY!");
    ScreenTest::Click(*popup->_playButton);
    runtime.RunFrame();
    EXPECT_TRUE(shown.IsCompleted());
    // Running out of time opens the button but does not count as consent: the first switch is
    // still off.
    EXPECT_FALSE(popup->IsConfirmed);
}

} // namespace
