/*
 * Checks how the chosen App mode decides the build flags and how often a mode may be chosen. The
 * mode is static state that one SetMode call fixes until ResetForTests clears it, so the fixture
 * resets it before and after each test. Tests that need a second mode must reset in between.
 */
#include "game/shell/startup/App.h"

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"

#include <gtest/gtest.h>

namespace Game {
namespace {

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { App::ResetForTests(); }
    void TearDown() override { App::ResetForTests(); }
};

TEST_F(AppTest, FlagsFollowTheMode) {
    struct Case {
        App::Mode Mode;
        bool Release, PreProduction, Dev, Ads, Console;
    };
    for (const Case& c : {Case{App::Mode::Development, false, false, true, true, true},
                          Case{App::Mode::DevelopmentNoAds, false, false, true, false, true},
                          Case{App::Mode::PreProduction, true, true, false, true, true},
                          Case{App::Mode::Production, true, false, false, true, false}}) {
        // Without this reset the second row's SetMode would throw, because the first row's mode is
        // still set.
        App::ResetForTests();
        App::SetMode(c.Mode);
        const int mode = static_cast<int>(c.Mode);
        EXPECT_EQ(App::IsReleaseVersion(), c.Release) << mode;
        EXPECT_EQ(App::IsPreProductionVersion(), c.PreProduction) << mode;
        EXPECT_EQ(App::IsDevVersion(), c.Dev) << mode;
        EXPECT_EQ(App::IsAdsAvailable(), c.Ads) << mode;
        EXPECT_EQ(App::IsConsoleAvailable(), c.Console) << mode;
    }
}

TEST_F(AppTest, FlagsAreFalseUntilAModeIsChosen) {
    EXPECT_FALSE(App::IsInitialized());
    EXPECT_FALSE(App::IsDevVersion());
    EXPECT_FALSE(App::IsReleaseVersion());
    EXPECT_FALSE(App::IsAdsAvailable());
    // These platform constants do not depend on a mode, so they already hold before one is chosen.
    EXPECT_TRUE(App::IsAndroid);
    EXPECT_FALSE(App::IsIOS);
    EXPECT_FALSE(App::IsChineseVersion);
}

TEST_F(AppTest, AModeIsChosenOnce) {
    App::SetMode(App::Mode::Development);
    // Caught by hand, not with EXPECT_THROW, so that the message can be compared.
    try {
        App::SetMode(App::Mode::Production);
        FAIL() << "a second mode was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "App flags is already initialized!");
    }
    // With a mode already set this changes nothing: Development stays and no exception is thrown.
    App::ValidateFlags();
    EXPECT_EQ(App::CurrentMode(), App::Mode::Development);
    EXPECT_TRUE(App::IsDevVersion());
}

TEST_F(AppTest, ValidateFlagsChoosesProduction) {
    App::ValidateFlags();
    EXPECT_EQ(App::CurrentMode(), App::Mode::Production);
    // The default counts as a choice, so a later SetMode is refused.
    EXPECT_THROW(App::SetMode(App::Mode::Development), std::logic_error);
}

TEST_F(AppTest, ProgressIsAvailableInReleaseBuildsAndOutsideTheEditor) {
    Engine::Runtime runtime;
    App::SetMode(App::Mode::Development);
    EXPECT_TRUE(App::IsProgressAvailable());
    Engine::Application::SetIsEditor(true);
    EXPECT_FALSE(App::IsProgressAvailable());
    // Clears the mode only; the editor flag stays on, so the next check shows a release mode
    // overriding it.
    App::ResetForTests();
    App::SetMode(App::Mode::Production);
    EXPECT_TRUE(App::IsProgressAvailable());
    // The editor flag belongs to Application and not to App, so the test puts it back itself.
    Engine::Application::SetIsEditor(false);
}

} // namespace
} // namespace Game
