// The whole game headless on a gym level: "Main" as the game builds it, the test's gym level
// (two stages and the main arena) given to the level loop, loaded as the loop gives it.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/content/main/MainScene.h"
#include "game/run/monsters/MonsterView.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/settings/gameplay/GymLevelSettings.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

LevelData ReadLevel(const std::string& name) {
    std::ifstream in(std::filesystem::path(CRITTERHOLD_SOURCE_CONTENT_DIR) / "levels" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    LevelData level;
    Engine::FromJsonText(text.str(), level);
    return level;
}

class GymLevelInMainTest : public TestSupport::WholeGameTest {
protected:
    GymLevelInMainTest() : WholeGameTest("critterhold_gym_main") {}
    void SetUp() override { StartGame(); }
    std::vector<std::string> Warnings() const {
        std::vector<std::string> lines;
        for (const auto& entry : log.Entries())
            if (entry.Type == Engine::LogType::Warning) lines.push_back(entry.Message);
        return lines;
    }
};

TEST_F(GymLevelInMainTest, TheGymLevelLoadsWithTheTeamOnItsStages) {
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    context->GetInstance<LevelsSettings>()->GymLevels = {ReadLevel("Gym_1")};
    auto model = context->GetInstance<GameModel>();
    // Level 7 of the loop (the eighth the player sees) is its first gym level.
    model->SetDebugLevel(7);
    log.Clear();
    context->DispatchEvent(LevelEvents::Load);
    ASSERT_TRUE(RunUntilLogged("[Level] Load 8 Gym \"Gym_1\"", 2));
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 600));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
    // The squad avatars' module is not bound: its root is left out, with one warning.
    const std::vector<std::string> warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u) << (warnings.empty() ? "" : warnings.front());
    EXPECT_NE(warnings[0].find("MonstersAvatarsRootController"), std::string::npos) << warnings[0];

    // Two stages in road order, then the main arena.
    ASSERT_EQ(model->ActiveArenasData.size(), 3u);
    EXPECT_LT(model->ActiveArenasData[0].Position.z, model->ActiveArenasData[1].Position.z);
    EXPECT_LT(model->ActiveArenasData[1].Position.z, model->ActiveArenasData[2].Position.z);
    // One enemy per arena, growing; only the first one fights first.
    const float stageHeight = context->GetInstance<GymLevelSettings>()->ArenaYPosition;
    ASSERT_EQ(model->BadMonsters.size(), 3u);
    const MonsterSize sizes[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};
    for (size_t k = 0; k < 3; ++k) {
        const MonsterDataPtr& enemy = model->BadMonsters[k];
        auto* view = dynamic_cast<MonsterView*>(enemy->View());
        ASSERT_NE(view, nullptr);
        const Engine::Vector3 at = view->Rigidbody()->Position();
        const ArenaTransformData& arena = model->ActiveArenasData[k];
        EXPECT_NEAR(at.y, k < 2 ? stageHeight : 0.0f, 1e-3f) << k;
        EXPECT_NEAR(at.z, arena.Position.z, 6.0f) << k; // in front of its arena's centre
        EXPECT_EQ(enemy->Size(), sizes[k]) << k;
    }
    ASSERT_EQ(model->BattleBadMonsters.size(), 1u);
    EXPECT_EQ(model->BattleBadMonsters[0], model->BadMonsters[0]);

    // A restart places the same team again.
    context->DispatchEvent(LevelEvents::Restart);
    runtime.RunFrames(5);
    ASSERT_EQ(model->ActiveArenasData.size(), 3u);
    ASSERT_EQ(model->BattleBadMonsters.size(), 1u);
    EXPECT_EQ(model->BattleBadMonsters[0], model->BadMonsters[0]);
    EXPECT_EQ(model->BadMonsters[2]->Size(), MonsterSize::Large);
}

} // namespace
