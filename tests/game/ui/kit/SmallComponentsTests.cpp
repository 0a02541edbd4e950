/*
 * Exercises four small UI helpers on real scene objects: a plate that sizes itself to its value,
 * anchors that follow the device's safe area, rotating decorations, and a button that announces
 * its activation. The tests build objects by hand in the fixture's runtime and read back the
 * rectangles, angles or counters. The safe area, the editor flag and the time scale are global
 * settings, so they must be set before the code that reads them and put back afterwards.
 */
#include "game/ui/kit/BalanceAutosizeComponent.h"
#include "game/ui/kit/Decorations.h"
#include "game/ui/kit/LayoutButton.h"
#include "game/ui/kit/SafeArea.h"

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;

namespace {

class SmallComponentsTest : public ::testing::Test {
protected:
    // Both overrides are static and would otherwise carry over into the next test.
    void TearDown() override {
        SafeArea::SetDeviceSafeAreaForTests(std::nullopt);
        Engine::Application::SetIsEditor(false);
    }
    // Before the runtime: the button reports its going when the runtime tears the scene down.
    int activated = 0, deactivated = 0;
    // Members are destroyed in reverse order, so this goes first and the counters are still alive
    // when the listeners are called for the last time.
    Engine::Runtime runtime;
};

TEST_F(SmallComponentsTest, TheBalancePlateTakesTheTableWidthUpToSevenCharacters) {
    struct Case {
        size_t Characters;
        float Rendered;
        float Expected;
    };
    // Up to seven characters the count alone decides, so one character rendered 500 wide still
    // gets 190. From eight on the width is the rendered one plus 130, but at least 190: 200 gives
    // 330, while 40 would give 170 and is raised to 190.
    for (const Case& c : {Case{0, 10.0f, 190.0f}, Case{1, 500.0f, 190.0f}, Case{3, 0.0f, 197.0f}, Case{5, 0.0f, 246.0f},
                          Case{7, 0.0f, 295.0f}, Case{8, 200.0f, 330.0f}, Case{8, 40.0f, 190.0f}}) {
        EXPECT_FLOAT_EQ(BalanceAutosizeComponent::WidthFor(c.Characters, c.Rendered), c.Expected) << c.Characters;
    }
    Engine::GameObject* plate = Engine::GameObject::Create("Plate");
    auto& rect = Engine::RectTransform::Of(*plate);
    auto* label = Engine::GameObject::Create("Value", &plate->GetTransform())->AddComponent<Engine::Label>();
    auto* autosize = plate->AddComponent<BalanceAutosizeComponent>();
    autosize->_valueText = label;
    autosize->_rectTransform = &rect;
    // Five characters, the point included, so the plate takes the 246 of the table above.
    label->SetText("12.5K");
    autosize->Redraw();
    EXPECT_FLOAT_EQ(rect.Rect().Width, 246.0f);
    label->SetText("12345678");
    autosize->Redraw();
    // The rendered width depends on the font, so the expected value is worked out from the label
    // itself.
    EXPECT_NEAR(rect.Rect().Width, std::max(label->RenderedWidth() + 130.0f, 190.0f), 1e-3f);
}

TEST_F(SmallComponentsTest, TheSafeAreaIsTheWholeWindowOnTheDesktopAndSettableInTests) {
    Engine::Screen::SetSize(1000, 2000);
    EXPECT_EQ(SafeArea::DeviceSafeArea(), (Engine::UiRect{0, 0, 1000, 2000}));
    Engine::GameObject* whole = Engine::GameObject::Create("Whole");
    Engine::RectTransform::Of(*whole);
    // No frame is run before the check: adding the component is enough to set the anchors. The
    // screen size and any safe area override must therefore be in place first.
    whole->AddComponent<SafeArea>();
    EXPECT_EQ(whole->GetComponent<Engine::RectTransform>()->AnchorMin(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(whole->GetComponent<Engine::RectTransform>()->AnchorMax(), Engine::Vector2(1.0f, 1.0f));

    // A notch of 100 px at the top and a 50 px bar at the bottom.
    SafeArea::SetDeviceSafeAreaForTests(Engine::UiRect{0, 50, 1000, 1850});
    Engine::GameObject* notched = Engine::GameObject::Create("Notched");
    auto& rect = Engine::RectTransform::Of(*notched);
    notched->AddComponent<SafeArea>();
    // Anchors are fractions of the screen: the bottom is 50 / 2000 = 0.025, the top (50 + 1850) /
    // 2000 = 0.95.
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0.025f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 0.95f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, 1.0f);

    // In the editor, and on an object without a UI rectangle, nothing changes.
    Engine::Application::SetIsEditor(true);
    // The notched area is still set here, so the unchanged 0.5 anchors show that the editor flag
    // wins over it.
    Engine::GameObject* editor = Engine::GameObject::Create("Editor");
    auto& editorRect = Engine::RectTransform::Of(*editor);
    editor->AddComponent<SafeArea>();
    EXPECT_EQ(editorRect.AnchorMin(), Engine::Vector2(0.5f, 0.5f));
    // Nothing to compare: the case passes if adding the component to an object without a rectangle
    // goes through.
    Engine::GameObject::Create("Plain")->AddComponent<SafeArea>();
}

TEST_F(SmallComponentsTest, DecorationsTurnOnGameTimeAndStopWhilePaused) {
    Engine::GameObject* object = Engine::GameObject::Create("Spinner");
    auto* spinner = object->AddComponent<AutoRotationComponent>();
    Engine::GameObject* a = Engine::GameObject::Create("A", &object->GetTransform());
    Engine::GameObject* b = Engine::GameObject::Create("B", &object->GetTransform());
    auto* rays = a->AddComponent<RaysComponent>();
    rays->_transformA = &a->GetTransform();
    rays->_transformB = &b->GetTransform();
    spinner->_rotationSpeed = -90.0f;
    runtime.RunFrames(60);
    // About a second: -90 degrees, -30 and -20 for the rays (read back in 0..360).
    EXPECT_NEAR(object->GetTransform().LocalEulerAngles().z, 270.0f, 2.0f);
    // Local angles leave out the turning parent, so only the rays' own -20 degrees show: 360 - 20
    // = 340.
    EXPECT_NEAR(b->GetTransform().LocalEulerAngles().z, 340.0f, 1.0f);
    // With a scale of 0 frames still run but game time stands still, so the angle must stay
    // exactly equal, without a tolerance.
    Engine::Time::SetTimeScale(0.0f);
    float before = object->GetTransform().LocalEulerAngles().z;
    runtime.RunFrames(30);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalEulerAngles().z, before);
    // TearDown does not reset the scale, so the test does.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SmallComponentsTest, ALayoutButtonReportsItsComingAndGoing) {
    Engine::GameObject* object = Engine::GameObject::Create("Button");
    // Inactive while the button is added, so that its first activation comes after the listeners
    // are attached and is counted.
    object->SetActive(false);
    auto* button = object->AddComponent<LayoutButton>();
    button->Activated.AddListener([this] { ++activated; });
    button->Deactivated.AddListener([this] { ++deactivated; });
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(activated, 2);
    EXPECT_EQ(deactivated, 1);
}

} // namespace
