// The arena battle in the whole game, headless: "Main" as the game builds it, the stand-in
// popups answered, from the start tap to the battle's outcome and what follows it.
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
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/controllers/MonstersController.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

namespace {

// The events of the battle and the level's end, in the order heard; the popups by the answers
// asked for them.
class EndRecorder : public Corvane::Essence::Controller {
public:
    explicit EndRecorder(std::vector<std::string>* heard) : _heard(heard) {
        // First to hear: a load dispatched from inside the handling of Next comes after it here.
        SetEventsPriority(Corvane::Essence::ControllerEventPriority::High);
        Listen(BattleEvents::Started, "BattleStarted");
        Listen(BattleEvents::RunBattleWin, "RunBattleWin");
        Listen(BattleEvents::Failed, "BattleFailed");
        Listen(MonsterEvents::Attack, "Attack");
        Listen(GameEvents::ShowInterstitial, "ShowInterstitial");
        Listen(LevelEvents::PreCompleted, "PreCompleted");
        Listen(LevelEvents::Completed, "Completed");
        Listen(LevelEvents::Next, "Next");
        Listen(LevelEvents::Restart, "Restart");
        Listen(LevelEvents::Load, "Load");
        AddListener(LevelEvents::Failed, Corvane::Signals::Callback<const FailType&>([this](const FailType& type) {
            _heard->push_back("Failed " + ToString(type));
        }));
    }

private:
    void Listen(const Corvane::Essence::CorvaneEvent<>& event, std::string name) {
        AddListener(event, Corvane::Signals::Callback<>([this, name] { _heard->push_back(name); }));
    }
    std::vector<std::string>* _heard;
};

class BattleInMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_battle_main_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        Engine::Screen::SetSize(540, 960);
        runtime.SetFrameDelta(1.0 / 60.0);
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        Engine::GameObject* root = Engine::GameObject::Find(MainScene::ContextName);
        settings = root->GetComponent<SettingsContainer>();
        settings->Load();
        context = root->GetComponent<GameContext>();
        Engine::UiSystem::Current().SetInputSource(nullptr);
        context->PopupAnswers().Answerer = [this](const std::string& popup) {
            popups.push_back(popup);
            return StandInAnswer::Accept;
        };
    }
    void TearDown() override {
        App::ResetForTests();
        std::filesystem::remove_all(dataDir);
    }

    // Until the level is loaded, with the recorder under the root.
    void LoadFirstLevel() {
        for (int i = 0; i < 1200 && !log.Contains(Engine::LogType::Info, "[Level] Loaded"); ++i) runtime.RunFrame();
        ASSERT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Loaded"));
        context->RootController().AddController(std::make_shared<EndRecorder>(&heard));
        model = context->GetInstance<GameModel>();
    }
    void TapScreen() {
        auto& input = Engine::InputSystem::Current();
        input.QueueMouseButton(0, true, {270.0f, 480.0f});
        runtime.RunFrame();
        input.QueueMouseButton(0, false, {270.0f, 480.0f});
        runtime.RunFrame();
    }
    bool RunUntilHeard(const std::string& name, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (std::find(heard.begin(), heard.end(), name) != heard.end()) return true;
            runtime.RunFrame();
        }
        return std::find(heard.begin(), heard.end(), name) != heard.end();
    }
    // The heard events without the shots, which come as they come.
    std::vector<std::string> WithoutShots() const {
        std::vector<std::string> out;
        for (const std::string& name : heard)
            if (name != "Attack") out.push_back(name);
        return out;
    }
    // What a charged monster gate does to the monster it holds (the gates and their charging by
    // the hero's bullets are tested with the gates): it joins the squad.
    void FreeGateMonsters() {
        for (const auto& child : context->RootController().Children()) {
            auto* monsters = dynamic_cast<MonstersController*>(child.get());
            if (!monsters) continue;
            for (const auto& good : monsters->GoodMonstersPool().InUse()) {
                good->AddToSquad();
                context->DispatchEvent(MonsterEvents::Activated);
                context->DispatchEvent(MonsterEvents::Collected);
            }
        }
    }
    static Engine::Vector3 PositionOf(const MonsterDataPtr& monster) {
        return dynamic_cast<MonsterView*>(monster->View())->GetTransform().Position();
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    Engine::LogCapture log;
    SettingsContainer* settings = nullptr;
    GameContext* context = nullptr;
    std::shared_ptr<GameModel> model;
    std::vector<std::string> heard;
    std::vector<std::string> popups;
};

} // namespace

TEST_F(BattleInMainTest, TheSquadFightsAtTheArenaWinsAndTheNextLevelLoads) {
    LoadFirstLevel();
    TapScreen();
    // A second into the run the hero's gun has charged both gates: their monsters join.
    runtime.RunFrames(60);
    FreeGateMonsters();
    ASSERT_EQ(model->SquadMonsters.size(), 2u);
    // 80 units of road at 9 units a second, the walk to the fight slots, the upgrade offer.
    ASSERT_TRUE(RunUntilHeard("BattleStarted", 30 * 60)) << model->HeroDistance;
    EXPECT_EQ(model->LevelState, LevelState::Battle);
    ASSERT_TRUE(RunUntilHeard("RunBattleWin", 60 * 60));
    for (const MonsterDataPtr& enemy : model->BadMonsters) EXPECT_EQ(enemy->State(), MonsterState::DeadOnBattle);
    EXPECT_FALSE(model->SquadMonsters.empty());
    ASSERT_TRUE(RunUntilHeard("Load", 20 * 60));
    EXPECT_EQ(WithoutShots(), (std::vector<std::string>{"BattleStarted", "RunBattleWin", "ShowInterstitial", "PreCompleted",
                                                        "Completed", "Next", "Load"}));
    // The claim of the stand-in "Win" (the upgrade offer before the fight closes by itself).
    EXPECT_EQ(popups, std::vector<std::string>{"Win"});
    for (int i = 0; i < 600 && !log.Contains(Engine::LogType::Info, "[Level] Load 2"); ++i) runtime.RunFrame();
    EXPECT_TRUE(log.Contains(Engine::LogType::Info, "[Level] Load 2 Regular \"Level_1\""));
    EXPECT_EQ(model->LevelNumber(), 1);
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}

TEST_F(BattleInMainTest, AnEmptySquadAtTheArenaIsShotFailsWithoutAVideoAndRestartsWithTheEnemiesAtTheirSlots) {
    // The first level without its monster gates: nobody can join, and a revive would bring back
    // nobody.
    settings->Get<LevelsSettings>()->RegularLevels.front().Gates.clear();
    LoadFirstLevel();
    ASSERT_TRUE(model->GoodMonsters.empty());
    ASSERT_FALSE(model->BattleBadMonsters.empty());
    std::vector<Engine::Vector3> slots;
    for (const MonsterDataPtr& enemy : model->BadMonsters) slots.push_back(PositionOf(enemy));
    TapScreen();
    ASSERT_TRUE(RunUntilHeard("BattleFailed", 30 * 60)) << model->HeroDistance;
    ASSERT_TRUE(RunUntilHeard("Restart", 10 * 60));
    const size_t enemies = model->BattleBadMonsters.size();
    std::vector<std::string> expected(enemies, "Attack");
    for (const char* name : {"BattleFailed", "Failed RegularFight", "Restart"}) expected.emplace_back(name);
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(popups, std::vector<std::string>{"Fail"});
    EXPECT_EQ(model->LevelState, LevelState::Idle);
    runtime.RunFrames(2);
    ASSERT_EQ(model->BadMonsters.size(), slots.size());
    const float arenaYaw = 0.0f; // the first level's road runs straight along +z
    for (size_t i = 0; i < slots.size(); ++i) {
        const Engine::Vector3 now = PositionOf(model->BadMonsters[i]);
        EXPECT_NEAR(now.x, slots[i].x, 1e-3f) << i;
        EXPECT_NEAR(now.z, slots[i].z, 1e-3f) << i;
        const Engine::Vector3 facing =
            dynamic_cast<MonsterView*>(model->BadMonsters[i]->View())->GetTransform().Rotation() * Engine::Vector3(0, 0, 1);
        // Facing back down the road, toward the coming hero (arena yaw + 180).
        EXPECT_NEAR(facing.z, std::cos(glm::radians(arenaYaw + 180.0f)), 1e-3f) << i;
        EXPECT_EQ(model->BadMonsters[i]->State(), MonsterState::Battle) << i;
    }
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, ""));
}
