/*
 * Presses a SimpleButton with queued mouse events and counts what it fires. Make() builds the
 * button and hooks the counters to its signals; Down() and Up() each queue one event and run the
 * frame that delivers it. The tests then check the counters, the pressed state, the zoom and the
 * sprite shown, including when the button is disabled, switched off, dragged or copied.
 */
#include "game/ui/kit/SimpleButton.h"

#include "engine/app/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Game;

namespace {

// The name only helps when reading a failure; the tests tell sprites apart by their address.
std::shared_ptr<Engine::Sprite> NamedSprite(const char* name) {
    auto sprite = std::make_shared<Engine::Sprite>();
    sprite->Name = name;
    return sprite;
}

// A 200 x 100 button in the middle of a 540 x 960 overlay canvas, pressed through the engine's
// input. Its background starts with the sprite "Authored"; the button fills its state sprites
// from it.
class SimpleButtonTest : public ::testing::Test {
protected:
    SimpleButtonTest() {
        Engine::Screen::SetSize(540, 960);
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::UiSystem::Current().SetInputSource(nullptr);
    }
    SimpleButton* Make(bool active = true) {
        Engine::GameObject* object = Engine::GameObject::Create("Button", &canvas->GetTransform());
        // Switched off before the button component is added, so the wake waits until the test
        // turns the object on.
        if (!active) object->SetActive(false);
        auto* image = object->AddComponent<Engine::Image>();
        image->SetSprite(authored);
        image->GetRectTransform().SetSizeDelta({200.0f, 100.0f});
        auto* button = object->AddComponent<SimpleButton>();
        button->_enableStates = true;
        button->_background = image;
        // The only state sprite given. The other states have to fall back to the background's own
        // sprite.
        button->_disabledSprite = disabled;
        button->Pressed().AddListener([this] { ++presses; });
        button->Clicked().AddListener([this] { ++clicks; });
        button->Showed().AddListener([this] { ++shows; });
        return button;
    }
    // The default point is the middle of the screen, 540 / 2 and 960 / 2, where the button sits. A
    // press and its release fall in separate frames, as two calls run two frames.
    void Down(Engine::Vector2 at = {270, 480}) {
        Engine::InputSystem::Current().QueueMouseButton(0, true, at);
        runtime.RunFrame();
    }
    void Up(Engine::Vector2 at = {270, 480}) {
        Engine::InputSystem::Current().QueueMouseButton(0, false, at);
        runtime.RunFrame();
    }
    Engine::Sprite* Shown(SimpleButton& button) { return button._background->GetSprite().get(); }

    Engine::Runtime runtime;
    Engine::GameObject* canvas = nullptr;
    std::shared_ptr<Engine::Sprite> authored = NamedSprite("Authored");
    std::shared_ptr<Engine::Sprite> disabled = NamedSprite("Disabled");
    int presses = 0, clicks = 0, shows = 0;
};

TEST_F(SimpleButtonTest, APressAndReleaseFireOncePerTapAndTheButtonZoomsWhileHeld) {
    SimpleButton* button = Make();
    // One frame lets the button start before it is pressed.
    runtime.RunFrame();
    Down();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->IsPressed());
    // Ten frames give the zoom time to reach its end; the same wait after the release brings the
    // scale back to 1.
    runtime.RunFrames(10);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, button->_zoomScale, 1e-4f);
    Up();
    EXPECT_EQ(clicks, 1);
    runtime.RunFrames(10);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(SimpleButtonTest, DisabledOrNotInteractableButtonsIgnorePresses) {
    SimpleButton* button = Make();
    runtime.RunFrame();
    button->SetEnabled(false);
    // The sprite changes within the call, with no frame run in between.
    EXPECT_EQ(Shown(*button), disabled.get());
    Down();
    Up();
    button->SetEnabled(true);
    EXPECT_EQ(Shown(*button), authored.get());
    // The second way to block input. The counters are read once at the end, so a press getting
    // through in either part would show.
    button->IsInteractable = false;
    Down();
    Up();
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SimpleButtonTest, AReleaseAfterADragIsNoClickButEndsThePress) {
    SimpleButton* button = Make();
    runtime.RunFrame();
    Down();
    // The event is made by hand and given straight to the button, because a plain Up() at the same
    // spot would count as a click.
    Engine::PointerEventData drag;
    drag.Dragging = true;
    button->OnPointerUp(drag);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
    runtime.RunFrames(20);
    EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(SimpleButtonTest, DisablingTheObjectResetsThePressAndEnablingItFiresShowed) {
    SimpleButton* button = Make();
    runtime.RunFrame();
    Down();
    // Three frames leave the zoom under way. Switching the object off must put the scale back to 1
    // at once, as no frame follows before the check.
    runtime.RunFrames(3);
    button->GetGameObject().SetActive(false);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f);
    button->GetGameObject().SetActive(true);
    // One and not two: Make() hooks the counter after adding the component to an object that is
    // already active, so the first enabling is not counted.
    EXPECT_EQ(shows, 1);
}

// The wake and the start both fill in the button's state, and neither may overwrite what was set
// before them.
TEST_F(SimpleButtonTest, AnEnabledStateSetBeforeTheWakeLastsWithItsSprite) {
    SimpleButton* button = Make(false);
    button->SetEnabled(false);
    EXPECT_EQ(Shown(*button), disabled.get());
    button->GetGameObject().SetActive(true); // the wake
    runtime.RunFrame(); // the start
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(Shown(*button), disabled.get());
    Down();
    Up();
    EXPECT_EQ(clicks, 0);
    button->SetSelected(true);
    button->SetEnabled(true);
    EXPECT_EQ(Shown(*button), authored.get()); // the selected sprite fell back to the active one
}

TEST_F(SimpleButtonTest, ACopyTakesTheAuthoredFieldsAndStartsAfresh) {
    SimpleButton* button = Make();
    runtime.RunFrame();
    Down();
    ASSERT_TRUE(button->IsPressed());
    // The original is now both pressed and disabled, two states that the copy must not take over.
    button->SetEnabled(false);
    Engine::GameObject* copy = Engine::Object::Instantiate(button->GetGameObject(), &canvas->GetTransform());
    auto* twin = copy->GetComponent<SimpleButton>();
    ASSERT_NE(twin, nullptr);
    // The reference to the background points at the copy's own image, while the disabled sprite is
    // shared with the original.
    EXPECT_EQ(twin->_background.Get(), copy->GetComponent<Engine::Image>());
    EXPECT_EQ(twin->_disabledSprite, disabled);
    EXPECT_FALSE(twin->IsPressed());
    // The copy needs its first frame to start before its enabled state is read.
    runtime.RunFrame();
    EXPECT_TRUE(twin->IsEnabled());
    EXPECT_FALSE(button->IsEnabled());
}

} // namespace
