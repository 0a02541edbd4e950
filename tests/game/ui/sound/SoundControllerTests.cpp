/*
 * Sends game events through a context and compares what the mixer recorded with the sound expected
 * for them. The settings are made up so that a clip bears the name of its id, which lets a played
 * clip be traced back to that id. One table pairs events with sounds and both tests walk it: one
 * with sound on, clearing the records before each row, the other with sound off, expecting
 * silence. The model, the service and the controller must be bound when the context starts, before
 * an event is sent.
 */
#include "game/ui/sound/SoundController.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/context/ContextBase.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/BonusEvents.h"
#include "game/shell/events/CollectablesEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/GatesEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/shell/events/features/BadgesEvents.h"
#include "game/shell/events/features/ChestRoomEvents.h"
#include "game/shell/events/features/TournamentEvents.h"
#include "game/shell/events/features/WordsEvents.h"
#include "tests/game/ui/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

using namespace Game;
using namespace Game::Events;
using namespace SoundTest;

namespace {

class SoundContext : public Engine::Behaviour<SoundContext, Corvane::Essence::ContextBase> {
public:
    // The start is put off until Install is set; InstallBindings would otherwise find it empty and
    // bind nothing.
    SoundContext() { _isAutoInitialize = false; }
    std::function<void(SoundContext&)> Install;
    // Opens the root to the tests, which fetch the sound controller from among its children.
    Corvane::Essence::Controller& Root() { return RootController(); }

protected:
    void InstallBindings() override {
        if (Install) Install(*this);
    }
};

// The controller over a service whose settings give every id one clip named after it.
class SoundControllerTest : public ::testing::Test {
protected:
    SoundControllerTest() {
        // The process id keeps test processes that run side by side apart. Tests within one
        // process reuse the path in turn, as the destructor removes the folder.
        dataDir = std::filesystem::temp_directory_path() / ("critterhold_sound_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        Engine::PlayerPrefs::SetDataDirectory(dataDir);
        Engine::Resources::Reset();
        std::vector<SoundData> entries;
        // None gets no entry, and the sound-off test relies on that when it needs an id the
        // settings lack.
        for (SoundID id : EnumMembers<SoundID>())
            if (id != SoundID::None) entries.push_back(Entry(id, {ToString(id)}));
        service = std::make_shared<SoundService>(MakeSettings(entries));
        context = Engine::GameObject::Create("context")->AddComponent<SoundContext>();
        context->Install = [this](SoundContext& c) {
            c.BindInstance(model);
            // Both types lead to the same object, so gems added through PlayerStateData change the
            // very model that is bound as GameModel.
            c.BindInstance<PlayerStateData, GameModel>(model);
            c.BindInstance(service);
            c.BindController<SoundController>();
        };
        context->Initialize();
        // Drops whatever was recorded while the context started, so a test begins with an empty
        // list.
        Mixer().ClearRecords();
    }
    ~SoundControllerTest() override {
        Engine::Resources::Reset();
        // Points the preferences away from the folder before it is deleted.
        Engine::PlayerPrefs::SetDataDirectory({});
        std::filesystem::remove_all(dataDir);
    }

    std::filesystem::path dataDir;
    Engine::Runtime runtime;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<SoundService> service;
    SoundContext* context = nullptr;
};

// One row of the table: Name labels a failure, Send causes the event on the given context, and
// Expected is the id whose clip must play.
struct Row {
    const char* Name;
    std::function<void(SoundContext&)> Send;
    SoundID Expected;
};

// The closure keeps a reference, so the event must outlive the row; the table passes named events,
// not temporaries.
std::function<void(SoundContext&)> Plain(const Corvane::Essence::CorvaneEvent<>& event) {
    return [&event](SoundContext& c) { c.DispatchEvent(event); };
}
// The event is held by reference but the value is copied, because the argument is gone by the time
// Send runs. T is deduced from both arguments and they must agree: 3.0f suits an event that
// carries a float, while 3.0 would not compile.
template <class T>
std::function<void(SoundContext&)> With(const Corvane::Essence::CorvaneEvent<T>& event, T value) {
    return [&event, value](SoundContext& c) { c.DispatchEvent(event, value); };
}

// Several events share a sound, as BattleFailed, BattleWin and PowerExplosion do, so in a failure
// it is the name that tells rows apart. Among the received collectables, Gem, Key and Downgrader
// have sounds of their own; the other types listed, Unknown included, expect CollectOrb.
std::vector<Row> EventRows() {
    return {
        {"Level.Failed", With(LevelEvents::Failed, FailType::Saw), SoundID::LevelFailed},
        {"Level.Revive", Plain(LevelEvents::Revive), SoundID::LevelRevive},
        {"BigBoss.BattleMiddle", Plain(BigBossEvents::BattleMiddle), SoundID::AttackStarted},
        {"BigBoss.BattleFailed", Plain(BigBossEvents::BattleFailed), SoundID::PowerExplosion},
        {"BigBoss.BattleWin", Plain(BigBossEvents::BattleWin), SoundID::PowerExplosion},
        {"BigBoss.Projectile", Plain(BigBossEvents::Projectile), SoundID::Projectile},
        {"ChestRoom.ChestOpened", Plain(ChestRoomEvents::ChestOpened), SoundID::ChestOpening},
        {"ChestRoom.BestPrizeCollected", Plain(ChestRoomEvents::BestPrizeCollected), SoundID::BestPrize},
        {"Monster.Attack", Plain(MonsterEvents::Attack), SoundID::Projectile},
        {"Monster.Collected", Plain(MonsterEvents::Collected), SoundID::MonsterCollected},
        {"Monster.Upgrade", Plain(MonsterEvents::Upgrade), SoundID::MonsterUpgrade},
        {"Monster.Downgrade", Plain(MonsterEvents::Downgrade), SoundID::MonsterDowngrade},
        {"Bonus.ChestActivated", Plain(BonusEvents::ChestActivated), SoundID::BonusChestActivated},
        {"Bonus.ChestOpened", Plain(BonusEvents::ChestOpened), SoundID::BonusChestOpening},
        {"Game.CounterTick", Plain(GameEvents::CounterTick), SoundID::GemsCounter},
        {"Gates.EvoGateCharged", Plain(GatesEvents::EvoGateCharged), SoundID::MonsterCollected},
        {"Game.HeroDamaged", With(GameEvents::HeroDamaged, HeroDamageSource{}), SoundID::Obstacle},
        {"Game.Upgrade", With(GameEvents::Upgrade, UpgradeType::Power), SoundID::UpgradeButton},
        {"Game.Confetti", Plain(GameEvents::Confetti), SoundID::Confetti},
        {"Game.FireworksShot", Plain(GameEvents::FireworksShot), SoundID::FireworksShot},
        {"Game.FireworksExplosion", Plain(GameEvents::FireworksExplosion), SoundID::FireworksExplosion},
        {"Game.HeroFootstep", Plain(GameEvents::HeroFootstep), SoundID::Footstep},
        {"Game.PowerShot", Plain(GameEvents::PowerShot), SoundID::PowerShot},
        {"Game.PowerExplosion", Plain(GameEvents::PowerExplosion), SoundID::PowerExplosion},
        {"Game.PowerStartCharging", Plain(GameEvents::PowerStartCharging), SoundID::AttackStarted},
        {"Game.MultiplierReached", With(GameEvents::MultiplierReached, 3.0f), SoundID::WallBreaking},
        {"Game.WallCollided", Plain(GameEvents::WallCollided), SoundID::WallBreaking},
        {"Game.LastWallBroken", Plain(GameEvents::LastWallBroken), SoundID::WallSlowMo},
        {"Game.WinPopupShown", Plain(GameEvents::WinPopupShown), SoundID::LevelCompleted},
        {"Badges.Shown", Plain(BadgesEvents::Shown), SoundID::BadgeShown},
        {"Words.LetterCollected", Plain(WordsEvents::LetterCollected), SoundID::GemsClaim},
        {"Tournament.AnimateStars", Plain(TournamentEvents::AnimateStars), SoundID::GemsClaim},
        {"Collectables.Received Gem", With(CollectablesEvents::Received, CollectableType::Gem), SoundID::CollectGem},
        {"Collectables.Received Key", With(CollectablesEvents::Received, CollectableType::Key), SoundID::CollectKey},
        {"Collectables.Received Downgrader", With(CollectablesEvents::Received, CollectableType::Downgrader), SoundID::CollectDowngrader},
        {"Collectables.Received Energy", With(CollectablesEvents::Received, CollectableType::Energy), SoundID::CollectOrb},
        {"Collectables.Received Upgrader", With(CollectablesEvents::Received, CollectableType::Upgrader), SoundID::CollectOrb},
        {"Collectables.Received Egg", With(CollectablesEvents::Received, CollectableType::Egg), SoundID::CollectOrb},
        {"Collectables.Received HealSphere", With(CollectablesEvents::Received, CollectableType::HealSphere), SoundID::CollectOrb},
        {"Collectables.Received Unknown", With(CollectablesEvents::Received, CollectableType::Unknown), SoundID::CollectOrb},
        {"Collectables.Thrown", With(CollectablesEvents::Thrown, CollectableType::Egg), SoundID::Throwing},
        {"PlayerState.GemsIncreased",
         [](SoundContext& c) {
             // This row dispatches nothing itself: it adds 5 gems to the bound state, and the
             // sound has to follow from that change.
             c.GetInstance<PlayerStateData>()->IncreaseGemsCount(
                 GemsIncreasedData(5, Engine::Vector3{}, GemsChangerGroupType{}, std::string("Test")));
         },
         SoundID::GemsClaim},
    };
}

TEST_F(SoundControllerTest, EveryEventPlaysItsSoundOnce) {
    for (const Row& row : EventRows()) {
        SCOPED_TRACE(row.Name);
        // Otherwise the list would still hold the clips of earlier rows and the comparison with a
        // single name would fail.
        Mixer().ClearRecords();
        row.Send(*context);
        // Comparing the whole list checks the count as well as the name: a sound played twice
        // gives two entries. For "Level.Revive" the list must be just "test/LevelRevive".
        EXPECT_EQ(Played(), std::vector<std::string>{"test/" + ToString(row.Expected)});
    }
}

// With sound off the service is never asked: nothing plays and nothing is logged, not even for
// an id the settings lack.
TEST_F(SoundControllerTest, WithSoundOffNothingPlaysAndNothingIsLogged) {
    // This is a toggle, so the test depends on a new model having sound on; the next line makes
    // sure of it.
    model->SwitchSound();
    ASSERT_FALSE(model->IsSoundEnabled());
    Engine::LogCapture log;
    for (const Row& row : EventRows()) row.Send(*context);
    // Takes the root's first child, which works while the sound controller is the first one bound.
    // With another in front the cast gives null and the test stops at the assertion.
    auto* controller = dynamic_cast<SoundController*>(context->Root().Children().front().get());
    ASSERT_NE(controller, nullptr);
    // Called directly, because no row of the table leads to None.
    controller->PlaySound(SoundID::None);
    EXPECT_TRUE(Played().empty());
    EXPECT_FALSE(log.Contains("There is no sound"));
    model->SwitchSound();
    EXPECT_TRUE(model->IsSoundEnabled());
    // The single record also shows that the sounds of the silent stretch were dropped and not kept
    // to be played later.
    context->DispatchEvent(GameEvents::Confetti);
    EXPECT_EQ(Played(), std::vector<std::string>{"test/Confetti"});
}

} // namespace
