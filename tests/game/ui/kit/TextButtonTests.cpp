/*
 * Pins the layout arithmetic and state rules of the text button family: plain, rewards and
 * call-to-action buttons. Make() builds a canvas, a button and a label and wires the fields; a
 * test then sets margins or extras, triggers a layout and reads the width and label position back
 * from the rectangles. An active button is laid out on demand, while an inactive one only becomes
 * dirty and catches up when it is enabled. Expected widths come from measuring the label, so they
 * hold whatever font is loaded.
 */
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/RewardsButtons.h"
#include "game/ui/kit/TextButton.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/formatters/LongFormatter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Game;

namespace {

// A text button whose label counts as a given width.
class MeasuredTextButton : public Engine::Behaviour<MeasuredTextButton, TextButton> {
public:
    // Works with UpdateLayout(), which lays out from the stored width; this allows exact numbers
    // that no font can shift.
    void SetMeasuredWidth(int width) { _textWidth = width; }
};

// A button with a label; the label's measured width is taken from the engine's own layout.
class TextButtonTest : public ::testing::Test {
protected:
    // Builds a button of type T under a canvas of its own. With active set to false the object is
    // switched off before the button is added, so the button has never been enabled when the test
    // gets it. The fields are assigned only after AddComponent, so no layout has used them yet and
    // the width is still 300 until a test asks for one.
    template <class T>
    T* Make(const char* text, bool active = true) {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* object = Engine::GameObject::Create("Button", &canvas->GetTransform());
        if (!active) object->SetActive(false);
        auto& rect = Engine::RectTransform::Of(*object);
        rect.SetSizeDelta({300.0f, 100.0f});
        object->AddComponent<Engine::Image>();
        Engine::GameObject* labelObject = Engine::GameObject::Create("Label", &object->GetTransform());
        auto* label = labelObject->AddComponent<Engine::Label>();
        // On a single line the rendered width grows with the text; with wrapping, a long text
        // would stop at the 600 of the label's rectangle.
        label->WordWrap = false;
        label->GetRectTransform().SetSizeDelta({600.0f, 80.0f});
        label->SetText(text);
        auto* button = object->AddComponent<T>();
        button->_textField = label;
        button->_rectTransform = &rect;
        button->_isLayoutEnabled = true;
        return button;
    }
    // The mesh is rebuilt first, or the width could belong to an earlier text. Rounding goes up so
    // that the label never gets less room than it needs: 100.2 counts as 101.
    static int Measured(Engine::Label& label) {
        label.ForceMeshUpdate();
        return static_cast<int>(std::ceil(label.RenderedWidth()));
    }
    static float Width(TextButton& button) { return button._rectTransform->SizeDelta().x; }
    static float LabelX(TextButton& button) { return button._textField->GetRectTransform().AnchoredPosition().x; }

    Engine::Runtime runtime;
};

TEST_F(TextButtonTest, TheWidthIsTheLabelAndBothMarginsInWholeUnits) {
    auto* button = Make<TextButton>("Continue");
    button->_marginLeft = 10;
    button->_marginRight = 30;
    button->ForceUpdateLayout();
    int w = Measured(*button->_textField);
    // A width of 0 would let the sums below pass without any text having been measured, so the
    // test stops here.
    ASSERT_GT(w, 0);
    EXPECT_EQ(button->TextWidth(), w);
    int total = 10 + w + 30;
    EXPECT_FLOAT_EQ(Width(*button), static_cast<float>(total));
    // Worked out in whole numbers up to the cast, so both halves are rounded down before they are
    // subtracted.
    EXPECT_FLOAT_EQ(LabelX(*button), static_cast<float>(30 + w / 2 - total / 2));
    // Equal margins centre the label (up to the one unit of the halving).
    button->_marginLeft = button->_marginRight = 24;
    button->ForceUpdateLayout();
    EXPECT_LE(std::abs(LabelX(*button)), 1.0f);
}

TEST_F(TextButtonTest, TheArithmeticOfTheExample) {
    // Margins 10 and 30 around a label 101 wide: 141 wide, the label at 30 + 50 - 70 = 10.
    auto* button = Make<MeasuredTextButton>("x");
    button->_marginLeft = 10;
    button->_marginRight = 30;
    button->SetMeasuredWidth(101);
    // Not ForceUpdateLayout(), as the width set by hand is the one that has to be used.
    button->UpdateLayout();
    EXPECT_FLOAT_EQ(Width(*button), 141.0f);
    EXPECT_FLOAT_EQ(LabelX(*button), 10.0f);
}

TEST_F(TextButtonTest, ATextSetWhileInactiveIsLaidOutAtTheNextEnable) {
    auto* button = Make<TextButton>("Go", false);
    button->_marginLeft = button->_marginRight = 20;
    button->SetText("A much longer label", false);
    // While the button is inactive the new text only marks it dirty; the old width of 300 stays.
    EXPECT_TRUE(button->IsDirty());
    EXPECT_FLOAT_EQ(Width(*button), 300.0f);
    // Enabling runs the pending layout at once, without a frame: both margins of 20 plus the new
    // text's width.
    button->GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Width(*button), static_cast<float>(40 + Measured(*button->_textField)));
}

// The second argument of SetText asks for the switch. The style is compared as a whole, not tested
// for its bold bit, so Bold with Italic stays as it is, and with false even a purely bold label
// keeps its style.
TEST_F(TextButtonTest, TheBoldSwitchTurnsOnlyExactlyBoldLabelsNormal) {
    auto* button = Make<TextButton>("Go");
    button->_textField->Style = Engine::FontStyles::Bold;
    button->SetText("続ける", true);
    EXPECT_EQ(button->_textField->Style, Engine::FontStyles::Normal);
    button->_textField->Style = Engine::FontStyles::Bold | Engine::FontStyles::Italic;
    button->SetText("계속하기", true);
    EXPECT_EQ(button->_textField->Style, Engine::FontStyles::Bold | Engine::FontStyles::Italic);
    button->_textField->Style = Engine::FontStyles::Bold;
    button->SetText("Continue", false);
    EXPECT_EQ(button->_textField->Style, Engine::FontStyles::Bold);
    EXPECT_EQ(button->Text(), "Continue");
}

TEST_F(TextButtonTest, ADisabledButtonDimsItsLabel) {
    auto* button = Make<RewardsButton>("Claim");
    Engine::GameObject* amount = Engine::GameObject::Create("Amount", &button->GetTransform());
    // The amount is a second label, and it has to follow the button's state together with the main
    // one.
    button->_rewardsText = amount->AddComponent<Engine::Label>();
    button->SetEnabled(false);
    EXPECT_FLOAT_EQ(button->_textField->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(button->_rewardsText->Alpha(), 0.5f);
    button->SetEnabled(true);
    EXPECT_FLOAT_EQ(button->_textField->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(button->_rewardsText->Alpha(), 1.0f);
}

TEST_F(TextButtonTest, ACallToActionButtonMakesRoomForItsIconOnlyWithAds) {
    auto* button = Make<CtaButton>("Revive");
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", &button->GetTransform());
    button->_videoIcon = icon->AddComponent<Engine::Image>();
    button->_videoIcon->GetRectTransform().SetSizeDelta({60.0f, 60.0f});
    button->_iconSpacing = 8;
    button->_marginLeft = 16;
    button->_marginRight = 16;
    button->ForceUpdateLayout();
    int w = button->TextWidth();
    // From left to right: icon 60, spacing 8, and margins of 16 on both sides of the label. A
    // label 100 wide gives 60 + 8 + 16 + 100 + 16 = 200.
    float total = 60.0f + static_cast<float>(8 + 16 + w + 16);
    EXPECT_FLOAT_EQ(Width(*button), total);
    // Half the label plus what stands before it, less half the button: with a label of 100 that is
    // 50 + 84 - 100 = 34. The halves are floats here, so an odd width keeps its .5, unlike in the
    // plain text button.
    EXPECT_FLOAT_EQ(button->TextPositionX(), static_cast<float>(w) * 0.5f + (60.0f + 8.0f + 16.0f) - total * 0.5f);
    EXPECT_FLOAT_EQ(button->_videoIcon->GetRectTransform().AnchoredPosition().x, 30.0f + 16.0f);

    // Without ads: no icon, the label centred, twice the right margin whatever the left one.
    button->_marginLeft = 90;
    // The button is active, so the switch lays it out at once. The left margin of 90 would show in
    // the width if it were still used; instead it is w + 2 * 16.
    button->SetAdsEnabled(false);
    EXPECT_FALSE(icon->ActiveSelf());
    EXPECT_FLOAT_EQ(Width(*button), static_cast<float>(w + 32));
    EXPECT_FLOAT_EQ(LabelX(*button), 0.0f);
    EXPECT_FALSE(button->IsAdsEnabled());
}

TEST_F(TextButtonTest, AnAmountIsWrittenOnlyWhenItChangesAndSitsUnderTheLabel) {
    auto* button = Make<CtaRewardsButton>("Claim x3");
    Engine::GameObject* amount = Engine::GameObject::Create("Amount", &button->GetTransform());
    button->_rewardsText = amount->AddComponent<Engine::Label>();
    button->_rewardsTransform = &button->_rewardsText->GetRectTransform();
    // From 1000 up the value is divided by 1000 and shown with at most one decimal: 1500 becomes
    // 1.5K.
    Corvane::Formatters::LongFormatter thousands({{1000, 1000.0f, "{0:0.#}K"}});
    button->SetRewards(1500, &thousands);
    EXPECT_EQ(button->_rewardsText->Text(), "1.5K");
    // Written again without a formatter, the amount would read 1500, so the unchanged 1.5K proves
    // that the call was skipped.
    button->SetRewards(1500, nullptr); // the same value: nothing changes, whatever the formatter
    EXPECT_EQ(button->_rewardsText->Text(), "1.5K");
    // A new value is written, and without a formatter it appears as the plain number.
    button->SetRewards(42, nullptr);
    EXPECT_EQ(button->_rewardsText->Text(), "42");
    button->_marginLeft = button->_marginRight = 12;
    button->ForceUpdateLayout();
    EXPECT_FLOAT_EQ(button->_rewardsTransform->AnchoredPosition().x, button->TextPositionX());
}

TEST_F(TextButtonTest, CallToActionButtonsAnswerThroughTheirInterface) {
    auto* cta = Make<CtaButton>("Revive");
    // Built without Make(), so it has no label or rectangle assigned; clicks and the ads flag must
    // work without them.
    auto* plain = Engine::GameObject::Create("Plain")->AddComponent<SimpleCtaButton>();
    int clicks = 0;
    for (ICtaButton* button : {static_cast<ICtaButton*>(cta), static_cast<ICtaButton*>(plain)}) {
        EXPECT_TRUE(button->IsAdsEnabled());
        // The listener is added through the interface, while the presses below go to the concrete
        // buttons, so both have to reach the same event.
        button->Clicked().AddListener([&clicks] { ++clicks; });
    }
    Engine::PointerEventData data;
    // A click is a press followed by a release on the same button; one pair each makes the two.
    cta->OnPointerDown(data);
    cta->OnPointerUp(data);
    plain->OnPointerDown(data);
    plain->OnPointerUp(data);
    EXPECT_EQ(clicks, 2);
    plain->SetAdsEnabled(false);
    EXPECT_FALSE(static_cast<ICtaButton*>(plain)->IsAdsEnabled());
    // The inactive button lays its icon out when it shows next.
    cta->GetGameObject().SetActive(false);
    cta->SetAdsEnabled(false);
    EXPECT_TRUE(cta->IsDirty());
    // Runs a frame with a dirty but inactive button in the scene; there is no expectation after
    // it, it only has to go through.
    runtime.RunFrame();
}

} // namespace
