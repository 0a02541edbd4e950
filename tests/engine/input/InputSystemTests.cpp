/*
 * Drives the input system by queueing raw events and running frames, then reads the result through
 * the static Input calls. A frame takes events from the queue in order, but leaves the rest for
 * the next frame when one would hide a change just made. Down, up, Began and Ended states
 * therefore each last one frame. The mouse button also acts as a touch while no real finger is
 * present.
 */
#include "engine/app/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Members are initialised in this order, so the runtime exists when the current input system
    // is looked up.
    Runtime runtime;
    InputSystem& input = InputSystem::Current();

    // Joins the phases of the current touches in list order, such as "Moved,Began", so one
    // comparison checks both their number and their state.
    std::string Phases() {
        std::string out;
        for (int i = 0; i < Input::TouchCount(); ++i) {
            if (!out.empty()) out += ",";
            out += ToString(Input::GetTouch(i).Phase);
        }
        return out;
    }
};

} // namespace

TEST_F(InputTest, MouseDragIsTheFirstTouchThroughEveryPhase) {
    input.QueueMouseButton(0, true, {100, 200});
    runtime.RunFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(0, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    runtime.RunFrame();
    EXPECT_EQ(Phases(), "Stationary");
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // Moves don't wait for separate frames: both are applied at once, and the delta runs from
    // (100, 200) to (130, 180).
    input.QueueMouseMove({110, 190});
    input.QueueMouseMove({130, 180});
    runtime.RunFrame();
    EXPECT_EQ(Phases(), "Moved");
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(30, -20)); // the whole frame's movement
    EXPECT_EQ(Input::MousePosition(), Vector3(130, 180, 0));

    input.QueueMouseButton(0, false, {130, 180});
    runtime.RunFrame();
    EXPECT_EQ(Phases(), "Ended");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The ended touch stays readable for the frame that reports it and is gone in the next.
    runtime.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // Out of range reads a default touch.
    EXPECT_EQ(Input::GetTouch(3).FingerId, 0);
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreSeenOverTwoFrames) {
    // If both changes were applied in one frame, a quick click would be missed, so the release
    // waits. The key press behind it waits too, which keeps the events in order.
    input.QueueMouseButton(0, true, {5, 5});
    input.QueueMouseButton(0, false, {5, 5});
    input.QueueKey(KeyCode::R, true);
    runtime.RunFrame();
    EXPECT_EQ(Phases(), "Began");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R)); // queued behind the release: next frame
    runtime.RunFrame();
    EXPECT_EQ(Phases(), "Ended");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    runtime.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // The key is still held, but its down state was only for the frame of the press.
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R));
    input.QueueKey(KeyCode::R, false);
    runtime.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputTest, FingersTakeTheLowestFreeIdAndHideTheMouseTouch) {
    input.QueueMouseButton(0, true, {1, 1});
    // 77 is the device's own number for the finger. Input gives it a small id instead, the lowest
    // one not in use.
    input.QueueFinger(77, InputEvent::Kind::FingerDown, {10, 10});
    runtime.RunFrame();
    ASSERT_EQ(Input::TouchCount(), 1); // the real finger only
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(10, 10));
    EXPECT_EQ(Input::GetTouch(0).FingerId, 1); // the mouse holds 0

    input.QueueFinger(78, InputEvent::Kind::FingerDown, {20, 20});
    input.QueueFinger(77, InputEvent::Kind::FingerMove, {12, 10});
    runtime.RunFrame();
    EXPECT_EQ(Phases(), "Moved,Began");
    // Lifting the first finger keeps the second as is; the first touch is now the second finger.
    input.QueueFinger(77, InputEvent::Kind::FingerUp, {12, 10});
    runtime.RunFrame();
    EXPECT_EQ(Phases(), "Ended,Stationary");
    // The ended touch has left the list, so index 0 now means the other finger. Code that follows
    // one finger should compare ids, not indexes.
    runtime.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(20, 20));
    input.QueueFinger(78, InputEvent::Kind::FingerCancel, {20, 20});
    runtime.RunFrame();
    // The mouse button was never released, yet its touch stays hidden while the cancelled finger
    // is still listed.
    EXPECT_EQ(Phases(), "Canceled");
}

TEST_F(InputTest, LosingFocusReleasesKeysAndCancelsTouches) {
    input.QueueKey(KeyCode::LeftControl, true);
    input.QueueMouseButton(0, true, {3, 3});
    // Losing focus undoes the presses queued before it, so it waits a frame to let them be seen
    // first.
    input.QueueFocusLost();
    runtime.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_EQ(Phases(), "Began");
    runtime.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Phases(), "Canceled");
    runtime.RunFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TextIsGatheredPerFrameAndBadCodesAreIgnored) {
    input.QueueText("ab");
    input.QueueText("日本");
    // An empty key, a code out of range and an unknown button are taken off the queue without
    // effect, as the zero pending count below shows.
    input.QueueKey(KeyCode::None, true);
    input.QueueKey(static_cast<KeyCode>(9999), true);
    input.QueueMouseButton(7, true, {0, 0});
    runtime.RunFrame();
    // Both text events land in the same frame and are joined, while TextEvents keeps them apart.
    EXPECT_EQ(Input::InputString(), "ab日本");
    EXPECT_EQ(input.TextEvents().size(), 2u);
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_EQ(input.PendingEvents(), 0u);
    runtime.RunFrame();
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_STREQ(ToString(KeyCode::F5), "F5");
}

// With no runtime alive, the static calls return default values instead of failing.
TEST(InputWithoutRuntime, ReadsNothing) {
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::MousePosition(), Vector3(0.0f));
}
