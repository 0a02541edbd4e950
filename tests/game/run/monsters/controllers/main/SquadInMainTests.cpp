// The whole game headless: "Main" as the game builds it. The first level's load spawns its enemy
// team at the arena and one good monster per monster gate through the monsters controller, and a
// tap starts the run with the hero's gun firing along the road.
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/UiSystem.h"
#include "game/run/gates/MonsterGateView.h"
#include "game/content/main/MainScene.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/shooting/MonsterShootingController.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "tests/game/support/WholeGame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

using namespace Game;

namespace {

class SquadInMainTest : public TestSupport::WholeGameTest {
protected:
    SquadInMainTest() : WholeGameTest("critterhold_squad_main") {}
    void SetUp() override { StartGame(); }
};

} // namespace

TEST_F(SquadInMainTest, TheFirstLevelSpawnsItsTeamAtTheArenaAndItsMonstersInTheirGates) {
    ASSERT_TRUE(RunUntilLogged("[Level] Loaded", 900));
    auto model = context->GetInstance<GameModel>();
    auto monsters = context->GetInstance<MonstersSettings>();
    // The first enemy team leaves its third place empty.
    ASSERT_EQ(model->BadMonsters.size(), 2u);
    EXPECT_EQ(model->BattleBadMonsters, model->BadMonsters);
    const ArenaTransformData& arena = model->CurrentBattleArena();
    for (size_t i = 0; i < model->BadMonsters.size(); ++i) {
        const MonsterDataPtr& enemy = model->BadMonsters[i];
        EXPECT_EQ(enemy->State(), MonsterState::Battle);
        EXPECT_GT(enemy->Model()->Health(), 0.0f);
        const Engine::Vector3 slot =
            arena.Position + arena.Rotation * monsters->GetFightPosition(static_cast<int>(i), 2, MonsterCategory::Bad);
        const Engine::Vector3 at = enemy->View()->GetTransform().Position();
        EXPECT_NEAR(at.x, slot.x, 1e-3f);
        EXPECT_NEAR(at.z, slot.z, 1e-3f);
    }
    // The first level's monster gate, its monster waiting in it (the level's straight road runs
    // along z).
    ASSERT_EQ(model->GoodMonsters.size(), 1u);
    const auto gates = Engine::GameObject::FindObjectsOfType<MonsterGateView>();
    ASSERT_EQ(gates.size(), 1u);
    for (const MonsterDataPtr& monster : model->GoodMonsters) {
        EXPECT_EQ(monster->State(), MonsterState::Idle);
        EXPECT_NEAR(monster->View()->GetTransform().Position().z, gates[0]->GetTransform().Position().z, 1e-3f);
    }
    EXPECT_TRUE(model->SquadMonsters.empty());

    TapScreen();
    ASSERT_TRUE(RunUntilLogged("[Level] Started", 2));
    MonsterShootingController* shooting = nullptr;
    for (const auto& child : context->RootController().Children())
        if (auto* found = dynamic_cast<MonsterShootingController*>(child.get())) shooting = found;
    ASSERT_NE(shooting, nullptr);
    runtime.RunFrames(60);
    EXPECT_TRUE(shooting->IsShootingEnabled());
    ASSERT_NE(BulletPool::Instance(), nullptr);
    EXPECT_GT(BulletPool::Instance()->Pool().CountActive(), 0);
    ASSERT_TRUE(RunUntilLogged("[Level] ArenaReached", 20 * 60));
    EXPECT_FALSE(shooting->IsShootingEnabled());
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}
