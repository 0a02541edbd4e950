// The whole game headless: the power bar on the game canvas, charged by taps on the screen.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/content/main/MainScene.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/settings/interface/PowerBarSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/hud/level/PowerBarView.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace Game;

namespace {

class PowerBarInMainTest : public TestSupport::WholeGameTest {
protected:
    PowerBarInMainTest() : WholeGameTest("critterhold_powerbar_main") {}
    void SetUp() override { StartGame(); }
};

TEST_F(PowerBarInMainTest, AtTheChestTapsOnTheScreenChargeTheBarUntilTheTimeRunsOut) {
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    PowerBarView& bar = *context->GetInstance<PowerBarView>();
    auto model = context->GetInstance<GameModel>();
    auto settings = context->GetInstance<PowerBarSettings>();
    EXPECT_FALSE(bar.IsShown());
    TapScreen();
    ASSERT_TRUE(RunUntilLogged("[Level] Started", 2));
    // Taps during the run are steering, not power.
    TapScreen();
    EXPECT_EQ(model->Power, 0.0f);

    // The chest ending is the chest's; here it is announced as the chest would.
    context->DispatchEvent(Events::BonusEvents::ChestReached);
    EXPECT_TRUE(bar.IsShown());
    for (int i = 0; i < 3; ++i) TapScreen();
    EXPECT_GT(model->Power, 0.2f);
    EXPECT_EQ(bar.Value(), model->Power);
    // Two taps a second keep about what the drain takes; the charge ends when its time is up, the
    // power reached stays and the bar goes.
    for (int i = 0; i < static_cast<int>(settings->ChargeDuration * 2.0f) + 1; ++i) {
        TapScreen();
        runtime.RunFrames(28);
    }
    runtime.RunFrames(static_cast<int>(settings->HideDelay * 60.0f) + 10);
    EXPECT_GT(model->Power, 0.0f);
    EXPECT_LT(model->Power, 1.0f);
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

} // namespace
