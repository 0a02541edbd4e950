/*
 * Exercises an on/off switch whose knob slides between two places, with presses handed to it
 * directly instead of through the UI input. A press flips the state and notifies listeners at
 * once, then the knob travels over the following frames while the switch is locked. Setting the
 * value from code moves the knob immediately and stays silent. The fixture records each notified
 * value, so the tests can tell an ignored press from an accepted one.
 */
#include "game/devtools/widgets/Switcher.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;

namespace {

class SwitcherTest : public ::testing::Test {
protected:
    SwitcherTest() {
        runtime.SetFrameDelta(1.0 / 60.0);
        Engine::GameObject* object = Engine::GameObject::Create("Switch");
        auto* background = object->AddComponent<Engine::Image>();
        Engine::RectTransform& rect = background->GetRectTransform();
        // This width and the knob's 80 are the inputs of the place arithmetic: changing either one
        // moves the expected 75 and -75 in the tests.
        rect.SetSizeDelta({300.0f, 100.0f});
        Engine::GameObject* knobObject = Engine::GameObject::Create("Knob", &object->GetTransform());
        knob = &Engine::RectTransform::Of(*knobObject);
        knob->SetSizeDelta({80.0f, 80.0f});
        Engine::GameObject* labelObject = Engine::GameObject::Create("Label", &object->GetTransform());
        label = labelObject->AddComponent<Engine::Label>();
        switcher = object->AddComponent<Switcher>();
        // The references are filled in by hand after the component is added, and before the first
        // frame, press or SetValue needs them.
        switcher->_image = background;
        switcher->_rectTransform = &rect;
        switcher->_circleTransform = knob;
        switcher->_textField = label;
        switcher->Changed.AddListener(Corvane::Signals::Callback<const bool&>([this](const bool& value) { changes.push_back(value); }));
    }
    void Press() {
        Engine::PointerEventData data;
        switcher->OnPointerDown(data);
    }

    Engine::Runtime runtime;
    Switcher* switcher = nullptr;
    Engine::RectTransform* knob = nullptr;
    Engine::Label* label = nullptr;
    std::vector<bool> changes;
};

TEST_F(SwitcherTest, TheKnobSitsAtTheStatesPlaceFromTheWidthAndTheCircleSize) {
    // 80 x 0.5 + (300 x 0.5 - 80) x 0.5 = 75, negated when off.
    EXPECT_FLOAT_EQ(switcher->KnobPosition(true), 75.0f);
    EXPECT_FLOAT_EQ(switcher->KnobPosition(false), -75.0f);
    // No frame is run between setting the value and the checks, so knob and colour must be in
    // place when SetValue returns.
    switcher->SetValue(true);
    EXPECT_TRUE(switcher->IsEnabled);
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 75.0f);
    EXPECT_EQ(switcher->_image->GetColor(), switcher->_enabledColor);
    switcher->SetValue(false);
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, -75.0f);
    EXPECT_EQ(switcher->_image->GetColor(), switcher->_disabledColor);
    EXPECT_TRUE(changes.empty()); // SetValue fires nothing
    switcher->SetText("Analytics");
    EXPECT_EQ(label->Text(), "Analytics");
}

TEST_F(SwitcherTest, APressFlipsAndSlidesAndPressesDuringTheSlideAreIgnored) {
    // Puts the knob at -75, the start of the slide that is measured below.
    switcher->SetValue(false);
    Press();
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(switcher->IsEnabled);
    EXPECT_TRUE(switcher->IsLocked());
    // Three frames are 0.05 s, so the knob must have left -75 without having reached 75.
    runtime.RunFrames(3);
    const float midway = knob->AnchoredPosition().x;
    EXPECT_GT(midway, -75.0f);
    EXPECT_LT(midway, 75.0f);
    Press(); // ignored while the knob travels
    EXPECT_EQ(changes, std::vector<bool>{true});
    // Together with the three above this makes 15 frames, or 0.25 s, by which time the slide must
    // have ended and released the lock. The way back below gets the same 15.
    runtime.RunFrames(12);
    EXPECT_FALSE(switcher->IsLocked());
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 75.0f);
    EXPECT_EQ(switcher->_image->GetColor(), switcher->_enabledColor);
    Press();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    runtime.RunFrames(15);
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, -75.0f);
}

TEST_F(SwitcherTest, ASlideCutShortByTheScreenClosingEndsAtItsPlaceAndTheSwitchTakesPressesAgain) {
    switcher->SetValue(false);
    Press();
    runtime.RunFrames(2);
    ASSERT_TRUE(switcher->IsLocked());
    // Deactivating the object in mid-slide ends the slide at its target and not at its start:
    // listeners were already told the switch is on, so the knob must stand at 75 to agree with
    // them.
    switcher->GetGameObject().SetActive(false);
    EXPECT_FALSE(switcher->IsLocked());
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 75.0f);
    switcher->GetGameObject().SetActive(true);
    // Were the lock still held, this press would be ignored and the list would stay at one entry.
    Press();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

} // namespace
