// A steady-state headless frame of the whole game's running battle: "Main" as the game builds it,
// the second level (whose enemy team fills its three places), the hero's gun and a squad of Large
// monsters from the level's gates against the full team, every fighter given health for a long
// fight so that the battle keeps going while it is measured, the bullet pool warm. The baseline is
// the same game on the same level running its road with no squad, before the arena, in the same
// run. Squads of 1, 2 and 3 (the most a level allows) are measured, 300 frames each; allocations
// are counted over the measured frames (a frame that grows the road allocates).
#include "bench/common/SameRunTimes.h"
#include "bench/game/run/support/FrameAllocations.h"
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
#include "game/run/monsters/controllers/MonstersController.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"
#include "game/shell/context/GameContext.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/startup/App.h"
#include "game/shell/state/GameModel.h"
#include "game/shell/state/PlayerStateData.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace Game;

namespace {

constexpr int WarmUpFrames = 900;

// The whole game up to the loaded second level, with `squad` monster gates holding Large monsters.
class BattleGame {
public:
    explicit BattleGame(int squad) {
        App::ResetForTests();
        Engine::Resources::SetContentDirectory(CRITTERHOLD_SOURCE_CONTENT_DIR);
        _dataDir = std::filesystem::temp_directory_path() / ("critterhold_battle_bench_" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dataDir);
        std::filesystem::create_directories(_dataDir);
        Engine::PlayerPrefs::SetDataDirectory(_dataDir);
        Engine::Screen::SetSize(540, 960);
        Runtime.SetFrameDelta(1.0 / 60.0);
        PlayerStateData state;
        state.SetDebugLevel(1);
        state.SavePlayerState();
        MainScene::Build(Engine::SceneManager::GetActiveScene());
        Engine::GameObject* root = Engine::GameObject::Find(MainScene::ContextName);
        root->GetComponent<SettingsContainer>()->Load();
        Context = root->GetComponent<GameContext>();
        Engine::UiSystem::Current().SetInputSource(nullptr);
        Context->PopupAnswers().Answerer = [](const std::string&) { return StandInAnswer::Accept; };
        for (LevelData& level : root->GetComponent<SettingsContainer>()->Get<LevelsSettings>()->RegularLevels) {
            if (level.Gates.empty()) continue;
            while (static_cast<int>(level.Gates.size()) < squad) {
                MonsterGateLevelData gate = level.Gates.back();
                gate.MonsterIndex = static_cast<MonsterIndex>(level.Gates.size());
                gate.Position.z += 4.0f;
                level.Gates.push_back(gate);
            }
            level.Gates.resize(static_cast<size_t>(squad));
            for (MonsterGateLevelData& gate : level.Gates) gate.MonsterSize = MonsterSize::Large;
        }
        for (int i = 0; i < 1200 && !_log.Contains(Engine::LogType::Info, "[Level] Loaded"); ++i) Runtime.RunFrame();
        Model = Context->GetInstance<GameModel>();
        // Warm to the most the pool keeps, as a long session would have it.
        auto& pool = BulletPool::Instance()->Pool();
        std::vector<Bullet*> taken;
        for (int i = pool.CountAll(); i < pool.MaxSize(); ++i) taken.push_back(pool.Get());
        for (Bullet* bullet : taken) pool.Release(bullet);
        for (ParticlePool* effects : {static_cast<ParticlePool*>(BloodPool::Instance()), static_cast<ParticlePool*>(ExplosionPool::Instance())})
            for (int i = effects->Pool().CountAll(); i < effects->Pool().MaxSize(); ++i) effects->Take();
    }
    ~BattleGame() {
        Runtime.Shutdown();
        App::ResetForTests();
        std::filesystem::remove_all(_dataDir);
    }

    void Tap() {
        auto& input = Engine::InputSystem::Current();
        input.QueueMouseButton(0, true, {270.0f, 480.0f});
        Runtime.RunFrame();
        input.QueueMouseButton(0, false, {270.0f, 480.0f});
        Runtime.RunFrame();
    }
    // What a charged gate does to its monster: it joins the squad.
    void FreeGateMonsters() {
        for (const auto& child : Context->RootController().Children()) {
            auto* monsters = dynamic_cast<MonstersController*>(child.get());
            if (!monsters) continue;
            for (const auto& good : monsters->GoodMonstersPool().InUse()) {
                good->AddToSquad();
                Context->DispatchEvent(Events::MonsterEvents::Activated);
                Context->DispatchEvent(Events::MonsterEvents::Collected);
            }
        }
    }
    bool RunUntilBattle(int maxFrames) {
        for (int i = 0; i < maxFrames && Model->LevelState != LevelState::Battle; ++i) Runtime.RunFrame();
        return Model->LevelState == LevelState::Battle;
    }
    static void Toughen(const std::vector<MonsterDataPtr>& fighters) {
        for (const MonsterDataPtr& fighter : fighters) {
            fighter->Model()->TotalHealth = 1.0e7f;
            fighter->Model()->SetHealth(1.0e7f);
        }
    }

    Engine::Runtime Runtime;
    GameContext* Context = nullptr;
    std::shared_ptr<GameModel> Model;

private:
    std::filesystem::path _dataDir;
    Engine::LogCapture _log;
};

void EmptyRoadFrame(benchmark::State& state) {
    BattleGame game(1);
    game.Tap();
    game.Runtime.RunFrames(60); // running, the gun firing, nobody freed
    Support::AllocationScope allocations;
    for (auto _ : state) game.Runtime.RunFrame();
    Bench::ReportAllocationsPerFrame(state, allocations);
    state.counters["squad"] = static_cast<double>(game.Model->SquadMonsters.size());
    if (game.Model->LevelState != LevelState::Gameplay) state.SkipWithError("the road frame left the road");
}

void BattleFrame(benchmark::State& state) {
    BattleGame game(static_cast<int>(state.range(0)));
    game.Tap();
    game.Runtime.RunFrames(60);
    game.FreeGateMonsters();
    if (!game.RunUntilBattle(40 * 60)) {
        state.SkipWithError("the battle did not start");
        return;
    }
    BattleGame::Toughen(game.Model->SquadMonsters);
    BattleGame::Toughen(game.Model->BattleBadMonsters);
    game.Runtime.RunFrames(WarmUpFrames);
    Support::AllocationScope allocations;
    for (auto _ : state) game.Runtime.RunFrame();
    Bench::ReportAllocationsPerFrame(state, allocations);
    state.counters["squad"] = static_cast<double>(game.Model->SquadMonsters.size());
    state.counters["enemies"] = static_cast<double>(game.Model->BattleBadMonsters.size());
    state.counters["bullets_in_flight"] = static_cast<double>(BulletPool::Instance()->Pool().CountActive());
    if (game.Model->LevelState != LevelState::Battle) state.SkipWithError("the battle ended while measured");
}

// A fixed number of frames: the road to the arena is about 530 frames long, and the measured
// road frames must stay on it.
constexpr int MeasuredFrames = 300;
BENCHMARK(EmptyRoadFrame)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleFrame)->ArgName("squad")->Arg(1)->Arg(2)->Arg(3)->Iterations(MeasuredFrames)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        for (const char* squad : {"1", "2", "3"}) {
            times.PrintRatio(std::string("battle_frame_") + squad, std::string("BattleFrame/squad:") + squad + "/iterations:300",
                             "empty_road_frame", "EmptyRoadFrame/iterations:300");
        }
        if (auto us = times.Time("BattleFrame/squad:3/iterations:300"))
            std::printf("battle_frame_3: %.1f us, %.3f of a 1/60 s frame\n", *us, *us / (1e6 / 60.0));
    });
}
