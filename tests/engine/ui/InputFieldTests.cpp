/*
 * Drives an InputField the way a player would, by taps, typed text and editing keys, and checks
 * its text, caret, focus and events. The fixture puts a Label inside a 400x80 box, hands it to the
 * field and records each reported value in values and each finished edit in ended. Typed text and
 * keys go through EventSystem::Current(), so a test has to tap the field before they reach it.
 */
#include "UiTestFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

#include <vector>

using namespace Engine;

namespace {

class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& box = ImageElement("Field", canvas->GetTransform(), {0, 0}, {400, 80});
        auto& text = Element("Text", box.GetTransform(), {0, 0}, {380, 70});
        label = text.GetGameObject().AddComponent<Label>();
        field = box.GetGameObject().AddComponent<InputField>();
        field->TextComponent = label;
        // Called once TextComponent is assigned, so that it runs with the label in place.
        field->Awake();
        field->OnValueChanged.AddListener([this](const std::string& t) { values.push_back(t); });
        field->OnEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    void Tap(Vector2 p) {
        Pointer(true, p);
        Pointer(false, p);
    }
    Label* label = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> values, ended;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndRespectsTheLimit) {
    field->CharacterLimit = 5;
    EventSystem::Current().ProcessText("abc");
    EXPECT_EQ(field->Text(), ""); // no focus yet
    Tap(Screen({0, 0}));
    EXPECT_TRUE(field->IsFocused());
    EventSystem::Current().ProcessText("ab");
    // The limit counts characters, not bytes: 2 + 3 makes 5, though the kept text is 9 bytes of
    // UTF-8.
    EventSystem::Current().ProcessText("한글xyz"); // three of five left: the rest is dropped
    EXPECT_EQ(field->Text(), "ab한글x");
    EXPECT_EQ(label->Text(), "ab한글x");
    EXPECT_EQ(field->CaretPosition(), 5);
    // A full field drops the input without an event, which is why values holds two entries.
    EventSystem::Current().ProcessText("q");
    EXPECT_EQ(field->Text(), "ab한글x");
    EXPECT_EQ(values, (std::vector<std::string>{"ab", "ab한글x"}));
}

TEST_F(InputFieldTest, EditingKeysWorkOnCharacters) {
    Tap(Screen({0, 0}));
    EventSystem::Current().ProcessText("가나다");
    // The caret goes from 3 to 2, so Backspace takes the middle character.
    EventSystem::Current().ProcessKey(UiKey::Left);
    EventSystem::Current().ProcessKey(UiKey::Backspace);
    EXPECT_EQ(field->Text(), "가다");
    EventSystem::Current().ProcessKey(UiKey::Home);
    EventSystem::Current().ProcessKey(UiKey::Delete);
    EXPECT_EQ(field->Text(), "다");
    // The line break and the tab are dropped; the rest goes in at the caret, which Home left at 0.
    EventSystem::Current().ProcessText("\n\t!");
    EXPECT_EQ(field->Text(), "!다");
    EventSystem::Current().ProcessKey(UiKey::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"!다"}));
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEditAndCodeSetTextIsCut) {
    Tap(Screen({0, 0}));
    EventSystem::Current().ProcessText("Bob");
    Tap(Screen({0, 500}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bob"}));
    field->CharacterLimit = 2;
    field->SetText("Alice");
    EXPECT_EQ(field->Text(), "Al");
    // The setter cuts the text already there, with no new SetText needed.
    field->SetCharacterLimit(1);
    EXPECT_EQ(field->Text(), "A");
}

} // namespace
