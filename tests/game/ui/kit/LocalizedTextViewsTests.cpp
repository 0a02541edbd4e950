/*
 * Writes texts through the localized views and reads them back from the label or button behind
 * them. SetText takes the text and a flag that turns a bold font normal; the view applies its own
 * rule for upper case first. The tests cover a view with a label, the legacy kind, a view with no
 * label and one that writes through a button.
 */
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/TextButton.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class LocalizedTextViewsTest : public ::testing::Test {
protected:
    Engine::Runtime runtime;
};

TEST_F(LocalizedTextViewsTest, TextViewsUpperCaseByInvariantRulesAndTurnBoldNormalWhenAsked) {
    Engine::GameObject* object = Engine::GameObject::Create("Title");
    auto* label = object->AddComponent<Engine::Label>();
    // Bold to begin with, so the effect of the flag can be seen: false leaves it, true makes it
    // normal.
    label->Style = Engine::FontStyles::Bold;
    auto* view = object->AddComponent<LocalizedTextView>();
    view->_id = "Win_Title";
    // The ï lies outside ASCII, so a conversion of plain ASCII letters alone would leave it small.
    view->SetText("level complete! ïstanbul", false);
    // Invariant: the dotless/dotted i of Turkish plays no part.
    EXPECT_EQ(label->Text(), "LEVEL COMPLETE! ÏSTANBUL");
    EXPECT_EQ(label->Style, Engine::FontStyles::Bold);
    view->SetText("レベルクリア!", true);
    EXPECT_EQ(view->Text(), std::optional<std::string>("レベルクリア!"));
    EXPECT_EQ(label->Style, Engine::FontStyles::Normal);
    EXPECT_EQ(&view->SceneObject(), object);
    EXPECT_EQ(view->Id(), "Win_Title");
}

TEST_F(LocalizedTextViewsTest, LegacyViewsKeepTheCaseUnlessSetAndViewsWithoutALabelHaveNoText) {
    Engine::GameObject* object = Engine::GameObject::Create("Old");
    auto* label = object->AddComponent<Engine::Label>();
    auto* legacy = object->AddComponent<LegacyLocalizedTextView>();
    legacy->SetText("Tap to play", false);
    EXPECT_EQ(label->Text(), "Tap to play");
    // The setting takes effect at the next SetText, so the text is written again.
    legacy->_toUpperCase = true;
    legacy->SetText("Tap to play", false);
    EXPECT_EQ(label->Text(), "TAP TO PLAY");

    // With no label to write to, SetText does nothing harmful and Text() gives nullopt, not an
    // empty string.
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<LocalizedTextView>();
    bare->SetText("anything", false);
    EXPECT_EQ(bare->Text(), std::nullopt);
}

TEST_F(LocalizedTextViewsTest, ButtonViewsWriteThroughTheButton) {
    Engine::GameObject* object = Engine::GameObject::Create("Button");
    // The label sits on a child object, so the view reaches it through the button's text field and
    // not on its own object.
    auto* label = Engine::GameObject::Create("Label", &object->GetTransform())->AddComponent<Engine::Label>();
    label->Style = Engine::FontStyles::Bold;
    auto* button = object->AddComponent<TextButton>();
    button->_textField = label;
    auto* view = object->AddComponent<LocalizedButtonView>();
    view->_button = button;
    view->SetText("계속하기", true);
    EXPECT_EQ(button->Text(), "계속하기");
    EXPECT_EQ(label->Style, Engine::FontStyles::Normal);
    EXPECT_GT(button->TextWidth(), 0); // laid out at once: the button is active
}

} // namespace
