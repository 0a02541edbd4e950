/*
 * Builds the A/B menu by hand, clicks through it and checks what ends up on its rows and in
 * storage. Showing the menu loads the stored model and makes one row per variable; clicks change
 * just the row's counter, and confirming writes the counters back, closes the menu and lets the
 * awaited task finish. PlayerPrefs and the menu model are shared by the whole process, so the
 * fixture gives each test an empty folder and a cleared model.
 */
#include "game/shell/ab/ABMenu.h"
#include "game/shell/ab/ABMenuItem.h"

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/shell/ab/ABModel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Game;

namespace {

TextButton* Button(Engine::Transform& parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    auto* background = object->AddComponent<Engine::Image>();
    auto* button = object->AddComponent<TextButton>();
    button->_background = background;
    // The tests click many times in a row without running a frame, so the button is set to work
    // without its animation.
    button->_enableAnimation = false;
    return button;
}

// Sends both halves of a press at once, with no frame in between.
void Click(SimpleButton& button) {
    Engine::PointerEventData data;
    button.OnPointerDown(data);
    button.OnPointerUp(data);
}

class ABMenuTest : public ::testing::Test {
protected:
    ABMenuTest() {
        // The process id keeps test programs that run side by side out of each other's files. A
        // folder left by an earlier process with the same id is removed first.
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_abmenu_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        // The model is static and would carry over from an earlier test, while a test here expects
        // none before the first show.
        ABMenuModel::Reset();
        Engine::GameObject* object = Engine::GameObject::Create("ABMenu");
        // The object is inactive while it is put together, because the menu's container, button
        // and row template are still unset when the component is added.
        object->SetActive(false);
        menu = object->AddComponent<ABMenu>();
        Engine::GameObject* content = Engine::GameObject::Create("Content", &object->GetTransform());
        menu->_contentContainer = &content->GetTransform();
        menu->_confirmButton = Button(object->GetTransform(), "Apply");
        // The row template, kept inactive.
        Engine::GameObject* row = Engine::GameObject::Create("Row", &object->GetTransform());
        row->SetActive(false);
        auto* item = row->AddComponent<ABMenuItem>();
        item->_nameText = Engine::GameObject::Create("Name", &row->GetTransform())->AddComponent<Engine::Label>();
        item->_valueText = Engine::GameObject::Create("Value", &row->GetTransform())->AddComponent<Engine::Label>();
        item->_leftButton = Button(row->GetTransform(), "Left");
        item->_rightButton = Button(row->GetTransform(), "Right");
        menu->_abMenuItem = item;
    }
    ~ABMenuTest() override {
        // The static model outlives the fixture, so it is cleared here as well as at the start.
        ABMenuModel::Reset();
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    ABMenu* menu = nullptr;
};

TEST_F(ABMenuTest, ShowsARowPerVariableWithItsStoredValueAndStoresTheRowsOnConfirm) {
    // Saved through a model of its own, so the menu can learn the 2 only from storage.
    ABModel stored;
    stored.UpdateState(ABVariables::Language, 2);
    stored.SaveState();
    EXPECT_EQ(ABMenu::Model(), nullptr); // none before the first show
    // The rows exist as soon as this returns. The task has to be kept, as it stays open until the
    // menu is confirmed.
    Engine::Task<> shown = menu->ShowAsync();
    ASSERT_NE(ABMenu::Model(), nullptr);
    ASSERT_EQ(menu->Items().size(), 2u);
    ABMenuItem& cooldown = *menu->Items()[0];
    ABMenuItem& language = *menu->Items()[1];
    EXPECT_EQ(cooldown.Variable(), ABVariables::TournamentNoCooldown);
    EXPECT_EQ(cooldown._nameText->Text(), "Tournament No Cooldown");
    EXPECT_EQ(cooldown.Counter(), 0);
    EXPECT_EQ(language._nameText->Text(), "Language");
    EXPECT_EQ(language.Counter(), 2);
    EXPECT_EQ(language._valueText->Text(), "2");

    // The value stays within -1 .. 10.
    for (int i = 0; i < 3; ++i) Click(*cooldown._leftButton);
    EXPECT_EQ(cooldown.Counter(), ABMenuItem::MinValue);
    EXPECT_EQ(cooldown._valueText->Text(), "-1");
    // From 2 the first eight clicks reach 10 and the last four change nothing.
    for (int i = 0; i < 12; ++i) Click(*language._rightButton);
    EXPECT_EQ(language.Counter(), ABMenuItem::MaxValue);

    runtime.RunFrame();
    EXPECT_FALSE(shown.IsCompleted());
    // Confirming closes and hides the menu within the click, but the task is checked as completed
    // only after the next frame.
    Click(*menu->_confirmButton);
    EXPECT_TRUE(menu->IsClosed());
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    runtime.RunFrame();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(ABMenu::Model()->GetValue(ABVariables::Language), 10);
    // A second model that reads storage shows that the values were saved and not merely held by
    // the menu's own model.
    ABModel reread;
    reread.LoadState();
    EXPECT_EQ(reread.GetValue(ABVariables::TournamentNoCooldown), -1);
    EXPECT_EQ(reread.GetValue(ABVariables::Language), 10);
}

// Rows from the first show must be gone, or there would be four. The count of 1 comes from the
// value confirmed the first time, so fresh rows still start from what was stored.
TEST_F(ABMenuTest, ShownAgainItHasOneFreshRowPerVariable) {
    Engine::Task<> first = menu->ShowAsync();
    Click(*menu->Items()[1]->_rightButton);
    Click(*menu->_confirmButton);
    Engine::Task<> second = menu->ShowAsync();
    ASSERT_EQ(menu->Items().size(), 2u);
    EXPECT_EQ(menu->Items()[1]->Counter(), 1);
    EXPECT_FALSE(menu->IsClosed());
}

// A capital that follows another capital gets no blank, so the V in "ABValue" stays attached,
// while "tN" and "oC" in the first name are split.
TEST(ABMenuItemName, PutsABlankBeforeEachCapitalAfterALowerCaseLetter) {
    EXPECT_EQ(ABMenuItem::SpacedName("TournamentNoCooldown"), "Tournament No Cooldown");
    EXPECT_EQ(ABMenuItem::SpacedName("Language"), "Language");
    EXPECT_EQ(ABMenuItem::SpacedName("ABValue"), "ABValue");
}

} // namespace
