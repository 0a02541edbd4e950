/*
 * Checks that the mouse controller reports the left button as a single finger, from press through
 * drag to release, and that the engine does not make a touch out of the same press.
 */
#include "engine/input/Input.h"
#include "game/run/input/MouseController.h"
#include "tests/game/run/input/InputTestScene.h"

using namespace InputTest;

namespace {

class MouseTest : public Fixture<MouseController> {
protected:
    MouseTest() : Fixture(true) {}
};

} // namespace

TEST_F(MouseTest, APressBeginsWithAZeroMoveAndTheDragMovesUntilTheRelease) {
    Input().QueueMouseMove({10, 20});
    Input().QueueMouseButton(0, true, {10, 20});
    EXPECT_EQ(Frame(), (Log{"began 10,20,0", "moved 10,20,0 0,0,0"}));
    EXPECT_EQ(Frame(), (Log{"moved 10,20,0 0,0,0"})); // held: every frame
    Input().QueueMouseMove({30, 25});
    // The delta is measured from the last reported position: 30 - 10 = 20 and 25 - 20 = 5.
    EXPECT_EQ(Frame(), (Log{"moved 30,25,0 20,5,0"}));
    Input().QueueMouseButton(0, false, {30, 25});
    // The release frame sends the end alone, without a last move.
    EXPECT_EQ(Frame(), (Log{"ended 30,25,0"}));
    Input().QueueMouseMove({60, 25});
    EXPECT_EQ(Frame(), Log{});
    // The right button is not the finger.
    Input().QueueMouseButton(1, true, {60, 25});
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(MouseTest, TheEngineNoLongerTurnsTheMouseIntoATouch) {
    EXPECT_FALSE(Input().SimulateTouchWithMouse);
    Input().QueueMouseButton(0, true, {10, 20});
    Frame();
    // The button is still down here, so a simulated touch would be counted.
    EXPECT_EQ(Engine::Input::TouchCount(), 0);
}
