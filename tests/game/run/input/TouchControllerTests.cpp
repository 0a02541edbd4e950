/*
 * Checks that the touch controller follows one finger at a time and, unlike the mouse controller,
 * stays silent while that finger rests.
 */
#include "engine/input/Input.h"
#include "game/run/input/TouchController.h"
#include "tests/game/run/input/InputTestScene.h"

using namespace InputTest;
using Kind = Engine::InputEvent::Kind;

namespace {

class TouchTest : public Fixture<TouchController> {
protected:
    // Runs with the editor flag off, where the keyboard and mouse fixtures turn it on.
    TouchTest() : Fixture(false) {}
};

} // namespace

TEST_F(TouchTest, TheFirstFingerBeginsMovesAndEndsAndStandingStillSaysNothing) {
    Input().QueueFinger(7, Kind::FingerDown, {100, 200});
    EXPECT_EQ(Frame(), (Log{"began 100,200,0"}));
    EXPECT_EQ(Frame(), Log{}); // stationary
    Input().QueueFinger(7, Kind::FingerMove, {150, 210});
    // The delta is the new position less the old one: 150 - 100 = 50 and 210 - 200 = 10.
    EXPECT_EQ(Frame(), (Log{"moved 150,210,0 50,10,0"}));
    Input().QueueFinger(7, Kind::FingerUp, {150, 210});
    EXPECT_EQ(Frame(), (Log{"ended 150,210,0"}));
    EXPECT_EQ(Frame(), Log{});
    // A tap that never moves: began and ended only.
    Input().QueueFinger(8, Kind::FingerDown, {5, 5});
    Frame();
    Input().QueueFinger(8, Kind::FingerUp, {5, 5});
    EXPECT_EQ(Frame(), (Log{"ended 5,5,0"}));
    // A cancelled touch reports nothing.
    Input().QueueFinger(9, Kind::FingerDown, {1, 1});
    Frame();
    Input().QueueFinger(9, Kind::FingerCancel, {1, 1});
    // Not even an end is sent, so a listener cannot count on every beginning being followed by
    // one.
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(TouchTest, OnlyTheFirstOfTwoFingersCounts) {
    Input().QueueFinger(1, Kind::FingerDown, {100, 100});
    Frame();
    Input().QueueFinger(2, Kind::FingerDown, {400, 400});
    EXPECT_EQ(Frame(), Log{});
    Input().QueueFinger(2, Kind::FingerMove, {450, 400});
    EXPECT_EQ(Frame(), Log{}); // the second finger's move is ignored
    Input().QueueFinger(1, Kind::FingerMove, {110, 100});
    // Both fingers move in the same frame, and the single entry is the first one's: 110 - 100 =
    // 10.
    Input().QueueFinger(2, Kind::FingerMove, {500, 400});
    EXPECT_EQ(Frame(), (Log{"moved 110,100,0 10,0,0"}));
    Input().QueueFinger(2, Kind::FingerUp, {500, 400});
    EXPECT_EQ(Frame(), Log{});
}
