/*
 * Checks that the popup's task stays open until its continue button is clicked, and that hiding
 * the content is a separate step for the caller.
 */
#include "game/shell/startup/screens/TrackingRequestPopup.h"

#include "engine/app/Runtime.h"
#include "tests/game/shell/startup/screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

TEST(TrackingRequestPopup, ShowsItsContentUntilContinueIsPressed) {
    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("TrackingRequestPopup");
    object->SetActive(false);
    auto* popup = object->AddComponent<TrackingRequestPopup>();
    Engine::GameObject* content = Engine::GameObject::Create("Content", &object->GetTransform());
    popup->_content = content;
    popup->_continueButton = ScreenTest::Button(content->GetTransform(), "Continue");
    // Hidden beforehand, so the later check shows that ShowAsync turned it on.
    content->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(TrackingRequestPopup::Instance(), popup);

    Engine::Task<> shown = popup->ShowAsync();
    EXPECT_TRUE(content->ActiveSelf());
    // Frames alone must not finish the task.
    runtime.RunFrames(3);
    EXPECT_FALSE(shown.IsCompleted());
    ScreenTest::Click(*popup->_continueButton);
    // The task's end is checked after one more frame, which gives the waiting code a turn.
    runtime.RunFrame();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(content->ActiveSelf()); // the caller hides it
    popup->Hide();
    EXPECT_FALSE(content->ActiveSelf());
}

} // namespace
