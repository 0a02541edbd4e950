/*
 * Sends level types through PreLoaded into the gameplay root and checks which controllers it
 * creates, enables and disables, and in what order. Spies bound in the container write their hooks
 * into one journal, reached through a global pointer that the fixture sets before anything is
 * created; PreLoad empties it and gives back what a single pre-load wrote. The remaining tests
 * read the game's own registration table without pre-loading a level, so none of its controllers
 * has to be bound for them.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "game/run/avatars/MonstersAvatarsRootController.h"
#include "game/run/finish/FinishTrackController.h"
#include "game/run/battle/BattleController.h"
#include "game/run/flow/GameplayRootController.h"
#include "game/run/bonus/ChestController.h"
#include "game/run/gym/ArenasRootController.h"
#include "game/run/gym/CharactersYPositionController.h"
#include "game/run/gym/GymMonstersController.h"
#include "game/shell/events/LevelEvents.h"
#include "tests/game/run/flow/FlowTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Game;
using namespace Game::Events;

// Named (not anonymous): the registry's declarations of the spies must be visible to the container.
namespace GameplayRootSpies {

// A global, since the container makes the spies with their default constructor and no test can
// hand them a list. The hooks write through it unchecked, so it has to be set before the first spy
// is initialised.
inline std::vector<std::string>* Journal = nullptr;

// A level-type controller that writes its hooks into the journal.
template <int N>
class Spy : public Corvane::Essence::Controller {
public:
    Spy() = default;
    // The number makes each spy a type of its own, which the table and the container go by; in the
    // journal 1 is the battle, 2 the chest, 3 the finish track and 4 the gym monsters.
    static std::string Name() { return "Spy" + std::to_string(N); }

protected:
    // Written once for each instance, so a controller coming back without this entry is the old
    // one switched on again.
    void OnInitialized() override { Journal->push_back(Name() + " created"); }
    void OnEnabled() override { Journal->push_back(Name() + " on"); }
    void OnDisabled() override { Journal->push_back(Name() + " off"); }
};
using Battle = Spy<1>;
using Chest = Spy<2>;
using FinishTrack = Spy<3>;
using GymMonsters = Spy<4>;
using Unbound = Spy<5>; // like the squad avatars' root, whose module the game does not bind

REFLECT_TYPE(Battle, Corvane::Essence::Controller);
REFLECT_TYPE(Chest, Corvane::Essence::Controller);
REFLECT_TYPE(FinishTrack, Corvane::Essence::Controller);
REFLECT_TYPE(GymMonsters, Corvane::Essence::Controller);
// Reflected though never bound, as the table lists it and the warning is searched for by its full
// name.
REFLECT_TYPE(Unbound, Corvane::Essence::Controller);

} // namespace GameplayRootSpies

namespace {

using namespace GameplayRootSpies;

// The game's table with spies in place of the run's controllers.
class SpyRoot : public GameplayRootController {
public:
    using GameplayRootController::GameplayRootController;

protected:
    void RegisterControllers() override {
        RegisterController<Chest>({LevelType::Bonus});
        RegisterController<Battle>({LevelType::Regular, LevelType::Gym, LevelType::Boss});
        RegisterController<FinishTrack>({LevelType::Regular, LevelType::Gym});
        // With this row ahead of the gym monsters, a root that gave up at a missing binding would
        // never reach Spy4.
        RegisterController<Unbound>({LevelType::Gym});
        RegisterController<GymMonsters>({LevelType::Gym});
    }
};

class GameplayRootTest : public ::testing::Test {
protected:
    GameplayRootTest() {
        Journal = &journal;
        context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
        // Has to be in place before Initialize(), because InstallBindings reads it. Unbound gets
        // no binding here, which the gym test relies on.
        context->Bindings = [](FlowTest::Context& c) {
            c.BindController<Battle>().NonLazy();
            c.BindController<Chest>().NonLazy();
            c.BindController<FinishTrack>().NonLazy();
            c.BindController<GymMonsters>().NonLazy();
        };
        root = std::make_shared<SpyRoot>(model);
        context->Add(root);
        context->Initialize();
    }
    ~GameplayRootTest() override { Journal = nullptr; }

    // The hooks the pre-load of a level of that type runs.
    std::vector<std::string> PreLoad(LevelType type) {
        journal.clear();
        // The event carries no arguments: the root takes the type from the model, so that is set
        // first. The hooks run within the dispatch, and the copy returned is complete without
        // running a frame.
        model->LevelType = type;
        context->DispatchEvent(LevelEvents::PreLoaded);
        return journal;
    }

    Engine::Runtime runtime;
    Engine::LogCapture log;
    std::vector<std::string> journal;
    std::shared_ptr<GameModel> model = std::make_shared<GameModel>();
    std::shared_ptr<SpyRoot> root;
    FlowTest::Context* context = nullptr;
};

using Hooks = std::vector<std::string>;

TEST_F(GameplayRootTest, TheFirstLevelOnlyEnablesAndTheSameTypeAgainChangesNothing) {
    EXPECT_EQ(PreLoad(LevelType::Regular), (Hooks{"Spy1 created", "Spy1 on", "Spy3 created", "Spy3 on"}));
    // No hook at all: an unchanged type is not switched off and on again, unlike a controller
    // shared by two different types.
    EXPECT_EQ(PreLoad(LevelType::Regular), Hooks{});
    EXPECT_EQ(root->LastLevelType(), LevelType::Regular);
}

TEST_F(GameplayRootTest, SwitchingTypesDisablesTheOldSetAndEnablesTheNewOne) {
    PreLoad(LevelType::Regular);
    // The battle is in both sets: off and on again; the finish track stays off.
    EXPECT_EQ(PreLoad(LevelType::Boss), (Hooks{"Spy1 off", "Spy3 off", "Spy1 on"}));
    // The chest is created on first use.
    EXPECT_EQ(PreLoad(LevelType::Bonus), (Hooks{"Spy1 off", "Spy2 created", "Spy2 on"}));
    // Creative has no set: the chest goes off and nothing comes on.
    EXPECT_EQ(PreLoad(LevelType::Creative), (Hooks{"Spy2 off"}));
    // Back to a regular level: the same instances, not new ones.
    EXPECT_EQ(PreLoad(LevelType::Regular), (Hooks{"Spy1 on", "Spy3 on"}));
    size_t children = 0;
    // Empty entries among the children are passed over. Three are left, battle, chest and finish
    // track; no gym level was loaded, so the gym monsters were not made.
    for (const auto& child : root->Children()) children += child ? 1 : 0;
    EXPECT_EQ(children, 3u);
}

TEST_F(GameplayRootTest, AGymLevelLeavesOutAnUnboundControllerWithOneWarningAndGoesOn) {
    EXPECT_EQ(PreLoad(LevelType::Gym), (Hooks{"Spy1 created", "Spy1 on", "Spy3 created", "Spy3 on", "Spy4 created", "Spy4 on"}));
    EXPECT_EQ(root->LastLevelType(), LevelType::Gym);
    size_t warnings = 0;
    for (const auto& entry : log.Entries()) {
        if (entry.Type == Engine::LogType::Warning && entry.Message.find(Engine::TypeOf<Unbound>().FullName()) != std::string::npos)
            ++warnings;
    }
    EXPECT_EQ(warnings, 1u);
    // Leaving and coming back works with the set as built, without a second warning.
    EXPECT_EQ(PreLoad(LevelType::Regular), (Hooks{"Spy1 off", "Spy3 off", "Spy4 off", "Spy1 on", "Spy3 on"}));
    // Again all of the old set goes off before the new one comes on, even the two that both sets
    // share; Spy4 returns without being created anew.
    EXPECT_EQ(PreLoad(LevelType::Gym), (Hooks{"Spy1 off", "Spy3 off", "Spy1 on", "Spy3 on", "Spy4 on"}));
    EXPECT_FALSE(log.Contains(Engine::LogType::Error, "binding"));
}

TEST_F(GameplayRootTest, TheRegistrationTableKeepsItsOrderPerType) {
    // Read with no level loaded: the list is the table as registered, so Unbound is in it although
    // it cannot be created. The chest's row comes first in the table but is not for gyms.
    EXPECT_EQ(root->RegisteredControllers(LevelType::Gym),
              (std::vector<const Engine::Type*>{&Engine::TypeOf<Battle>(), &Engine::TypeOf<FinishTrack>(),
                                                &Engine::TypeOf<Unbound>(), &Engine::TypeOf<GymMonsters>()}));
    EXPECT_TRUE(root->RegisteredControllers(LevelType::Unknown).empty());
}

TEST_F(GameplayRootTest, TheGamesTableHasTheBattleForRegularGymAndBossLevels) {
    auto game = std::make_shared<GameplayRootController>(model);
    context->Add(game);
    const Engine::Type* battle = &Engine::TypeOf<BattleController>();
    auto lists = [&](LevelType type) {
        const std::vector<const Engine::Type*> set = game->RegisteredControllers(type);
        return std::find(set.begin(), set.end(), battle) != set.end();
    };
    for (LevelType type : {LevelType::Regular, LevelType::Gym, LevelType::Boss}) EXPECT_TRUE(lists(type)) << ToString(type);
    for (LevelType type : {LevelType::Bonus, LevelType::Creative, LevelType::Unknown}) EXPECT_FALSE(lists(type)) << ToString(type);
}

} // namespace

namespace {

// The game's own table: the chest for bonus levels, and for gym levels the gym team, the lifts
// and the stages, in this order behind whatever rows come before them.
TEST(GameplayRootTable, TheChestAndTheGymPartsHaveTheirRows) {
    Engine::Runtime runtime;
    auto* context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
    auto root = std::make_shared<GameplayRootController>(std::make_shared<GameModel>());
    context->Add(root);
    context->Initialize();
    EXPECT_EQ(root->RegisteredControllers(LevelType::Bonus), std::vector<const Engine::Type*>{&Engine::TypeOf<ChestController>()});
    std::vector<const Engine::Type*> gym = root->RegisteredControllers(LevelType::Gym);
    std::vector<const Engine::Type*> ours;
    // Keeps just the three rows in question in the order they stand, so others may come between
    // them without failing the comparison.
    for (const Engine::Type* type : gym) {
        if (type == &Engine::TypeOf<GymMonstersController>() || type == &Engine::TypeOf<CharactersYPositionController>() ||
            type == &Engine::TypeOf<ArenasRootController>())
            ours.push_back(type);
    }
    EXPECT_EQ(ours, (std::vector<const Engine::Type*>{&Engine::TypeOf<GymMonstersController>(),
                                                     &Engine::TypeOf<CharactersYPositionController>(),
                                                     &Engine::TypeOf<ArenasRootController>()}));
    // The stages' root has to be the last gym row: a row registered behind it fails here.
    EXPECT_EQ(gym.back(), &Engine::TypeOf<ArenasRootController>());
    for (LevelType type : {LevelType::Regular, LevelType::Boss})
        for (const Engine::Type* registered : root->RegisteredControllers(type)) EXPECT_NE(registered, &Engine::TypeOf<ChestController>());
}

// Gives the size of the list for a type that is not in it, so a position below the size means
// present and one equal to it absent.
size_t PositionOf(const std::vector<const Engine::Type*>& list, const Engine::Type& type) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == &type) return i;
    }
    return list.size();
}

} // namespace

// The game's own table (other rows come with their modules): the finish track for Regular and
// Gym, the squad avatars' root for Gym after it.
TEST(GameplayRootTable, TheFinishTrackAndTheAvatarsRootStandAtTheirPlaces) {
    Engine::Runtime runtime;
    auto model = std::make_shared<GameModel>();
    auto* context = Engine::GameObject::Create("context")->AddComponent<FlowTest::Context>();
    auto root = std::make_shared<GameplayRootController>(model);
    context->Add(root);
    context->Initialize();
    const Engine::Type& track = Engine::TypeOf<FinishTrackController>();
    const Engine::Type& avatars = Engine::TypeOf<MonstersAvatarsRootController>();
    const auto gym = root->RegisteredControllers(LevelType::Gym);
    const auto regular = root->RegisteredControllers(LevelType::Regular);
    // Presence comes first: if the avatars' root were missing, its position would be the size of
    // the list, and the order check below would pass all the same.
    ASSERT_LT(PositionOf(gym, track), gym.size());
    ASSERT_LT(PositionOf(gym, avatars), gym.size());
    EXPECT_LT(PositionOf(gym, track), PositionOf(gym, avatars));
    EXPECT_LT(PositionOf(regular, track), regular.size());
    EXPECT_EQ(PositionOf(regular, avatars), regular.size());
    for (LevelType other : {LevelType::Bonus, LevelType::Boss, LevelType::Creative}) {
        const auto set = root->RegisteredControllers(other);
        EXPECT_EQ(PositionOf(set, track), set.size()) << ToString(other);
        EXPECT_EQ(PositionOf(set, avatars), set.size()) << ToString(other);
    }
}
