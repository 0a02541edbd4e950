// The levels the game ships, as the game itself loads them: every level of the first loop is
// built by the level controller without a warning (the gym levels' one documented warning aside),
// and every gate and pickup it holds stands on the road.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/content/main/MainScene.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/services/road/RoadService.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// The first loop of the default level sequence: 21 levels, each authored level played once.
constexpr int FirstLoop = 21;

class ShippedLevelsTest : public TestSupport::WholeGameTest {
protected:
    ShippedLevelsTest() : WholeGameTest("critterhold_shipped_levels") {}
    void SetUp() override {
        StartGame();
        ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
        model = context->GetInstance<GameModel>();
        levels = context->GetInstance<ILevelsService>();
    }
    // Loads level `n` of the loop as the game loop does and runs until it is built.
    void Load(int n) {
        log.Clear();
        model->SetDebugLevel(n);
        context->DispatchEvent(LevelEvents::Load);
        ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900)) << n;
    }
    // Each listed level once, in the order of the loop.
    void ForEachLevelOfTheLoop(const std::function<void(int, const LevelData&)>& check) {
        for (int n = 0; n < FirstLoop; ++n) {
            Load(n);
            if (HasFatalFailure()) return;
            check(n, levels->GetLevelData(n));
        }
    }

    std::shared_ptr<GameModel> model;
    std::shared_ptr<ILevelsService> levels;
};

TEST_F(ShippedLevelsTest, EveryLevelOfTheFirstLoopIsItsOwnAndBuildsWithoutAWarning) {
    auto settings = context->GetInstance<LevelsSettings>();
    std::vector<std::string> seen;
    ForEachLevelOfTheLoop([&](int n, const LevelData& level) {
        EXPECT_FALSE(level.IsBroken) << level.Name;
        seen.push_back(level.Name);
        EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Load " + std::to_string(n + 1) + " ")) << n;
        EXPECT_FALSE(log.Contains(Engine::LogType::Error, "")) << level.Name;
        for (const auto& entry : log.Entries()) {
            if (entry.Type != Engine::LogType::Warning) continue;
            // The gym set names the squad avatars' root, whose module the game does not bind.
            const bool documented = levels->GetLevelType(n) == LevelType::Gym &&
                                    entry.Message.find("MonstersAvatarsRootController") != std::string::npos;
            EXPECT_TRUE(documented) << level.Name << ": " << entry.Message;
        }
    });
    // No level is handed out twice, and every listed level is handed out.
    const size_t listed = settings->RegularLevels.size() + settings->BossLevels.size() + settings->BonusLevels.size() +
                          settings->GymLevels.size();
    EXPECT_EQ(listed, static_cast<size_t>(FirstLoop));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << ::testing::PrintToString(seen);
}

TEST_F(ShippedLevelsTest, EveryGateAndPickupStandsOnTheRoad) {
    auto road = context->GetInstance<RoadService>();
    constexpr float HalfRoad = 4.0f;
    ForEachLevelOfTheLoop([&](int, const LevelData& level) {
        const float length = road->GetDistance(1.0);
        auto onRoad = [&](const Engine::Vector3& position, const std::string& what) {
            const float along = road->GetDistance(position);
            EXPECT_GE(along, 0.0f) << level.Name << " " << what;
            EXPECT_LE(along, length) << level.Name << " " << what;
            EXPECT_LE(road->GetOffset(position), HalfRoad + 1e-3f) << level.Name << " " << what << " at " << along;
        };
        for (const auto& gate : level.Gates) onRoad(gate.Position, "monster gate");
        for (const auto& gate : level.EvoGates) onRoad(gate.Position, "evolution gate");
        for (const auto& gate : level.ChestGates) onRoad(gate.Position, "chest gate");
        for (const auto& gate : level.GunGates) onRoad(gate.Position, "gun gate");
        for (const auto& object : level.Objects) onRoad(object.Position, "object " + std::to_string(static_cast<int>(object.Type)));
        // Something to steer for: every regular and gym level has a monster gate, every boss level
        // a gun gate, every bonus level gems to run through.
        switch (model->LevelType) {
        case LevelType::Regular:
        case LevelType::Gym: EXPECT_FALSE(level.Gates.empty()) << level.Name; break;
        case LevelType::Boss: EXPECT_FALSE(level.GunGates.empty()) << level.Name; break;
        case LevelType::Bonus: EXPECT_FALSE(level.Objects.empty()) << level.Name; break;
        default: ADD_FAILURE() << level.Name;
        }
    });
}

} // namespace
