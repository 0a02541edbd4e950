/*
 * Tests the screen on which a developer picks the App mode or clears the stored progress. Build
 * makes the popup with its buttons, ShowAsync switches it on and returns a task, and a click on a
 * mode button sets the mode, closes the screen and lets the task finish. Clearing progress leaves
 * the screen open. The App mode and the preferences are static, so the fixture resets the mode and
 * points the preferences to a folder of its own.
 */
#include "game/shell/startup/screens/DevPopup.h"

#include "engine/app/Runtime.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/startup/App.h"
#include "tests/game/shell/startup/screens/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace Game;

namespace {

class DevPopupTest : public ::testing::Test {
protected:
    DevPopupTest() {
        App::ResetForTests();
        // The process id separates test processes running at once; the folder is emptied first, as
        // an id can be reused.
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_devpopup_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
    }
    ~DevPopupTest() override {
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }
    // Built switched off, as the start-up scene holds it until shown.
    DevPopup& Build() {
        Engine::GameObject* object = Engine::GameObject::Create("DevPopup");
        // Switched off before the component is added, so all five buttons are assigned by the time
        // ShowAsync activates the object.
        object->SetActive(false);
        popup = object->AddComponent<DevPopup>();
        Engine::Transform& t = object->GetTransform();
        popup->_buttonDevelopment = ScreenTest::Button(t, "Development");
        popup->_buttonDevelopmentNoAds = ScreenTest::Button(t, "DevelopmentNoAds");
        popup->_buttonPreProduction = ScreenTest::Button(t, "PreProduction");
        popup->_buttonProduction = ScreenTest::Button(t, "Production");
        popup->_buttonClearProgress = ScreenTest::Button(t, "ClearProgress");
        return *popup;
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    DevPopup* popup = nullptr;
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class DevPopupModes : public DevPopupTest, public ::testing::WithParamInterface<App::Mode> {};

TEST_P(DevPopupModes, EachModeButtonChoosesItsModeAndClosesTheScreen) {
    DevPopup& screen = Build();
    Engine::Task<> shown = screen.ShowAsync();
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    runtime.RunFrame();
    EXPECT_FALSE(shown.IsCompleted());
    Engine::Handle<TextButton> buttons[] = {screen._buttonDevelopment, screen._buttonDevelopmentNoAds, screen._buttonPreProduction,
                                            screen._buttonProduction};
    // The enum value is the index, so the array must list the buttons in the order of App::Mode.
    ScreenTest::Click(*buttons[static_cast<int>(GetParam())]);
    EXPECT_EQ(App::CurrentMode(), GetParam());
    EXPECT_TRUE(screen.IsClosed());
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
    // The object is switched off at once, but the task is given one more frame to complete.
    runtime.RunFrame();
    EXPECT_TRUE(shown.IsCompleted());
}

INSTANTIATE_TEST_SUITE_P(Modes, DevPopupModes,
                         ::testing::Values(App::Mode::Development, App::Mode::DevelopmentNoAds, App::Mode::PreProduction,
                                           App::Mode::Production));

TEST_F(DevPopupTest, ClearProgressIsOpenWhileAPlayerStateIsStoredAndDeletesEveryKey) {
    DevPopup& screen = Build();
    Engine::Task<> empty = screen.ShowAsync();
    EXPECT_FALSE(screen._buttonClearProgress->IsEnabled());
    // Closed and shown again because the button's state is checked anew on showing, after the key
    // has been stored.
    screen.Hide();
    Engine::PlayerPrefs::SetString(DevPopup::PlayerStateKey, "{}");
    Engine::PlayerPrefs::SetInt("Other", 3);
    Engine::Task<> stored = screen.ShowAsync();
    EXPECT_TRUE(screen._buttonClearProgress->IsEnabled());
    ScreenTest::Click(*screen._buttonClearProgress);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(DevPopup::PlayerStateKey));
    // A key unrelated to the player state goes too: the button clears all preferences.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Other"));
    EXPECT_FALSE(screen._buttonClearProgress->IsEnabled());
    EXPECT_FALSE(screen.IsClosed()); // still choosing a mode
    EXPECT_FALSE(App::IsInitialized());
}

} // namespace
