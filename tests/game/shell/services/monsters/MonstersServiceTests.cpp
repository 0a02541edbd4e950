/*
 * Checks how the monsters service picks player monsters, enemy teams, bosses, gym teams and
 * companions, how it unlocks and offers monsters, and how it stores their progress. Picks are
 * steered by counters and last-used levels in a table of entries, which many tests write directly
 * before asking. A service loads that table from PlayerPrefs, so a newly made service shows what
 * was really saved. The last test plays the authored settings level by level until the whole queue
 * is owned.
 */
#include "game/shell/services/monsters/MonstersService.h"

#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/services/levels/DefaultLevelsService.h"
#include "game/shell/services/levels/ILevelsService.h"
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"
#include "game/shell/startup/App.h"
#include "tests/game/shell/settings/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Game {
namespace {

using T = MonsterType;
using S = MonsterSize;
using P = MonsterProgressState;
using I = MonsterIndex;

// Regular level index = level number; gym indices as a test sets them.
class FakeLevelsService : public ILevelsService {
public:
    void Initialize() override {}
    LevelType GetLevelType(int) const override { return LevelType::Regular; }
    int GetLevelIndex(int level, LevelType type) const override {
        // For types other than gym the number comes back unchanged, which keeps the cycle
        // arithmetic in the tests readable. A gym level without an entry gets 99, far past the
        // single preset of the fixture.
        if (type != LevelType::Gym) return level;
        auto found = GymIndex.find(level);
        return found == GymIndex.end() ? 99 : found->second;
    }
    const LevelData& GetLevelData(int) const override { return Level; }
    bool IsFirstCycle(int, LevelType) const override { return true; }
    int GetRegularLevelsCycle() const override { return 4; }

    std::map<int, int> GymIndex;
    LevelData Level;
};

SpriteReference Sprite(const std::string& path) {
    SpriteReference sprite;
    sprite.SetAssetPath(path);
    return sprite;
}

// A small collection: eight monsters in the queue, the first three free.
std::shared_ptr<MonstersServiceSettings> MakeSettings() {
    auto settings = std::make_shared<MonstersServiceSettings>();
    // Mushroom, Cactus and Cat start out owned, so Bat, at queue position 3, is the next locked
    // monster in most tests.
    settings->FreeAmount = 3;
    settings->RegularLevelsCycle = 4;
    settings->UnlockQueue = {T::Mushroom, T::Cactus, T::Cat, T::Bat, T::Plant, T::Dog, T::Bird, T::Flower};
    // Starts with another monster than the current queue, so position 0 tells which queue is in
    // play.
    settings->UnlockQueueLegacy = {T::Cat, T::Mushroom, T::Cactus, T::Bat, T::Dog, T::Plant, T::Bird, T::Flower};
    settings->CompanionsQueue = {T::Dragon, T::Cat, T::Mushroom};
    settings->UnlockSteps = {{T::Mushroom, 0.5f}, {T::Dog, 0.25f}};
    settings->GoodVexlings = {T::Shellgun, T::Sproutback, T::Emberwing};
    settings->CreativeMonsters = {T::Dragon, T::Werewolf};
    settings->BossTeamDifficulty = {{2, {3, 3}}, {8, {3, 4}}, {20, {4, 5}}, {1000000, {5, 6}}};
    // Some monsters have no sprite on purpose: the lookups have to cope with gaps.
    settings->SmallSpritesData = {{T::Mushroom, Sprite("Assets/Resources/Sprites/Small/Mushroom.png")},
                                  {T::Cat, Sprite("Assets/Resources/Sprites/Small/Cat.png")}};
    settings->PreviewSpritesData = {{T::Cat, Sprite("Assets/Resources/Sprites/Preview/Cat.png")}};
    settings->CreativeBadTeam = {{T::Horror, S::Medium}, {T::Reaper, S::Large}, {T::Shade, S::Medium}};
    settings->VexlingsBadTeam = {{T::Jawtide, S::Medium}, {T::Brookbill, S::Large}, {T::Emberwing, S::Medium}};
    return settings;
}

class MonstersServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // A random name keeps test runs at the same time from sharing one folder.
        Folder = std::filesystem::temp_directory_path() / ("critterhold_monsters_" + std::to_string(seed()));
        std::filesystem::create_directories(Folder);
        // Must come before a service is made, because the service loads its table from this
        // folder.
        Engine::PlayerPrefs::SetDataDirectory(Folder);
        Runtime = std::make_unique<Engine::Runtime>();
        Settings = MakeSettings();
        Levels = std::make_shared<FakeLevelsService>();
        Gym = std::make_shared<GymLevelSettings>();
        Gym->LevelPresets = {{{T::Rabbit, T::Snake, T::Spider}}};
        Model = std::make_shared<GameModel>();
    }
    void TearDown() override {
        // The runtime ends while its folder still exists. The error code keeps a failed removal
        // from throwing out of the teardown.
        Runtime.reset();
        Engine::PlayerPrefs::SetDataDirectory({});
        std::error_code ignored;
        std::filesystem::remove_all(Folder, ignored);
    }

    // A service as the game makes it: over what the data folder holds, with a fresh table.
    std::unique_ptr<MonstersService> Make() {
        // Settings, model and levels are shared, the table is not. Two services made here see each
        // other's changes only through what was saved.
        return std::make_unique<MonstersService>(Settings, Model, std::make_shared<MonstersStateModel>(), Levels, Gym);
    }
    MonstersService& Service() {
        // Made on first use, so a test can still change settings or stored values before that.
        if (!_service) _service = Make();
        return *_service;
    }
    // Sets an entry's counters and state.
    void Set(T type, P state, int lastTeamLevel = 0, int good = 0) {
        // Writes to the entry in memory and saves nothing; a service made afterwards does not see
        // it.
        auto entry = Service().GetMonsterData(type);
        entry->State = state;
        entry->LastTeamLevel = lastTeamLevel;
        entry->GoodCounter = good;
    }
    void OwnAll() {
        // Covers the queue only: monsters outside it, such as Dragon, stay not owned.
        for (T type : Settings->UnlockQueue) Service().GetMonsterData(type)->State = P::Owned;
    }
    static std::string StoredOnDisk(const std::string& key) {
        // Drops the values held in memory first, so the answer is what the file holds.
        Engine::PlayerPrefs::Reload();
        return Engine::PlayerPrefs::GetString(key);
    }

    std::filesystem::path Folder;
    std::unique_ptr<Engine::Runtime> Runtime;
    Engine::LogCapture Log;
    std::shared_ptr<MonstersServiceSettings> Settings;
    std::shared_ptr<FakeLevelsService> Levels;
    std::shared_ptr<GymLevelSettings> Gym;
    std::shared_ptr<GameModel> Model;

private:
    std::unique_ptr<MonstersService> _service;
};

// --- Gate picks ---

TEST_F(MonstersServiceTest, GatePicksPushBackRecentAndEnemyMonstersAndBringForwardTheLongUnused) {
    struct Case {
        const char* Name;
        std::array<int, 3> LastTeamLevel; // Mushroom, Cactus, Cat (all owned)
        std::array<int, 3> GoodCounter;
        std::vector<T> Excluded;
        std::vector<T> Expected; // for First, Second, Third
    };
    // The lowest key comes first, and equal keys keep the queue order. In the third case all three
    // get the same 5 off for long disuse, so counters 4, 1 and 2 give -1, -4 and -3: Cactus, Cat,
    // Mushroom.
    const Case cases[] = {
        // Level 5: Mushroom used on level 4 (key 0 + 3/2 = 1), Cactus in the enemy team (0 + 3),
        // Cat never (0 - 5).
        {"recent, enemy, long unused", {4, 0, 0}, {0, 0, 0}, {T::Cactus}, {T::Cat, T::Mushroom, T::Cactus}},
        {"all unused: queue order kept", {0, 0, 0}, {0, 0, 0}, {}, {T::Mushroom, T::Cactus, T::Cat}},
        {"counters decide among equals", {0, 0, 0}, {4, 1, 2}, {}, {T::Cactus, T::Cat, T::Mushroom}},
        {"two levels ago still pushed back", {3, 3, 0}, {0, 0, 0}, {}, {T::Cat, T::Mushroom, T::Cactus}},
        {"the whole enemy team excluded", {0, 0, 0}, {0, 0, 0}, {T::Mushroom, T::Cactus, T::Cat},
         {T::Mushroom, T::Cactus, T::Cat}},
    };
    for (const Case& c : cases) {
        // A service made here loads the counters that an earlier case saved, so both fields are
        // set again for all three owned monsters.
        auto service = Make();
        for (size_t k = 0; k < 3; ++k) {
            auto entry = service->GetMonsterData(Settings->UnlockQueue[k]);
            entry->LastTeamLevel = c.LastTeamLevel[k];
            entry->GoodCounter = c.GoodCounter[k];
        }
        const std::array<I, 3> indices{I::First, I::Second, I::Third};
        EXPECT_EQ(service->GetGoodMonsters(indices, 5, c.Excluded), c.Expected) << c.Name;
    }
}

TEST_F(MonstersServiceTest, GatePicksCountEachPickedTypeOnceAndSave) {
    // Second is asked for twice: both gates get the same monster, but its counter goes up by one
    // only.
    const std::array<I, 3> indices{I::Second, I::First, I::Second};
    const std::vector<T> picked = Service().GetGoodMonsters(indices, 6, {});
    EXPECT_EQ(picked, (std::vector<T>{T::Cactus, T::Mushroom, T::Cactus}));
    EXPECT_EQ(Service().GetGoodCounter(T::Cactus), 1);
    EXPECT_EQ(Service().GetLastTeamLevel(T::Cactus), 6);
    EXPECT_EQ(Service().GetGoodCounter(T::Mushroom), 1);
    EXPECT_EQ(Service().GetGoodCounter(T::Cat), 0);
    // Saved: a service made now from the data folder sees the counters.
    Engine::PlayerPrefs::Reload();
    // The new service has its own table, so the counter can only have come from storage.
    EXPECT_EQ(Make()->GetGoodCounter(T::Cactus), 1);
    // The next level pushes both back: Cat first.
    const std::array<I, 1> first{I::First};
    EXPECT_EQ(Service().GetGoodMonsters(first, 7, {}), (std::vector<T>{T::Cat}));
}

TEST_F(MonstersServiceTest, SpecialModeAndCreativeLevelsReadTheirListsWithoutCounting) {
    // The indices wrap over the length of the list. Fourth is position 3: in the list of three it
    // gives position 0, Shellgun, and in the list of two position 1, Werewolf.
    const std::array<I, 4> indices{I::First, I::Third, I::Fourth, I::Second};
    Model->IsVexlingsMode = true;
    EXPECT_EQ(Service().GetGoodMonsters(indices, 5, {}),
              (std::vector<T>{T::Shellgun, T::Emberwing, T::Shellgun, T::Sproutback}));
    Model->IsVexlingsMode = false;
    Model->LevelType = LevelType::Creative;
    EXPECT_EQ(Service().GetGoodMonsters(indices, 5, {}), (std::vector<T>{T::Dragon, T::Dragon, T::Werewolf, T::Werewolf}));
    for (T type : Settings->UnlockQueue) EXPECT_EQ(Service().GetGoodCounter(type), 0);
    // Neither list touched a counter, so there was nothing to save.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MonstersStateModel::MonstersStateKey));
    EXPECT_EQ(Service().GetBadMonsters(5), Settings->CreativeBadTeam);
    // The level is still a creative one here: the mode wins over the level type. The companion,
    // too, then comes from the mode's own list and not from the companions queue.
    Model->IsVexlingsMode = true;
    EXPECT_EQ(Service().GetBadMonsters(5), Settings->VexlingsBadTeam);
    EXPECT_EQ(Service().GetCompanionMonster(), T::Shellgun);
}

// --- The regular enemy team ---

TEST_F(MonstersServiceTest, RegularTeamIsTheSameForTheSameLevelNumberAndTable) {
    // Every monster but Flower owned, a few counters set.
    auto prepare = [&](MonstersService& service, int level) {
        for (T type : Settings->UnlockQueue) {
            auto entry = service.GetMonsterData(type);
            // Puts every queue entry back to its defaults before the few chosen values are set, so
            // the counts of an earlier draw cannot leak into the next comparison.
            entry->CopyFrom(MonsterProgressData());
            entry->State = type == T::Flower ? P::Locked : P::Owned;
        }
        service.GetMonsterData(T::Dog)->BadCounter = 2;
        service.GetMonsterData(T::Bat)->LastBossTeamLevel = level - 2;
    };
    for (int level = 0; level < 40; ++level) {
        auto a = Make();
        auto b = Make();
        prepare(*a, level);
        prepare(*b, level);
        // This call raises counters in the table, and the second prepare undoes that. What could
        // still differ is the state of the random draws, so equal teams show that a draw depends
        // on the level and the table alone.
        b->GetBadMonsters(level + 3); // another level's draws in between change nothing
        prepare(*b, level);
        EXPECT_EQ(a->GetBadMonsters(level), b->GetBadMonsters(level)) << level;
    }
}

TEST_F(MonstersServiceTest, RegularTeamsLeaveLevelZerosLastPlaceEmptyAndBringTheKeyMonster) {
    // Levels below the cycle: the next locked monster (Bat) Small at place 0 on even indices,
    // Medium at place 1 on odd ones.
    const BadMonstersTeamData level0 = Service().GetBadMonsters(0);
    // The key monster takes the first place, the second is filled and the last stays empty: the
    // first level is fought against two.
    EXPECT_EQ(level0.MonsterA, (BadMonsterData{T::Bat, S::Small}));
    EXPECT_NE(level0.MonsterB.Type, T::Unknown);
    EXPECT_EQ(level0.MonsterC.Type, T::Unknown);
    // Made anew for each level: enemy counters are not saved, so the earlier team has no influence
    // on this one.
    const BadMonstersTeamData level1 = Make()->GetBadMonsters(1);
    EXPECT_EQ(level1.MonsterB, (BadMonsterData{T::Bat, S::Medium}));
    EXPECT_NE(level1.MonsterC.Type, T::Unknown);
    const BadMonstersTeamData level2 = Make()->GetBadMonsters(2);
    EXPECT_EQ(level2.MonsterA, (BadMonsterData{T::Bat, S::Small}));

    // From the cycle on: only odd positions in the cycle bring it, Medium at a drawn place.
    for (int level = 4; level < 40; ++level) {
        const BadMonstersTeamData team = Make()->GetBadMonsters(level);
        // Position in the cycle of 4: level 7 is at 3 and brings Bat, level 8 is at 0 and does
        // not.
        const bool odd = level % 4 % 2 == 1;
        EXPECT_EQ(team.Contains(T::Bat), odd) << level;
        for (const BadMonsterData& monster : {team.MonsterA, team.MonsterB, team.MonsterC}) {
            if (monster.Type == T::Bat) {
                EXPECT_EQ(monster.Size, S::Medium) << level;
            }
        }
    }
    // With every monster owned there is no key monster: level 1 is three Small owned monsters.
    OwnAll();
    const BadMonstersTeamData owned = Service().GetBadMonsters(1);
    for (T type : owned.GetTypes()) EXPECT_TRUE(Service().IsMonsterOwned(type)) << ToString(type);
    EXPECT_EQ(owned.GetSizes(), (std::array<S, 3>{S::Small, S::Small, S::Small}));
}

TEST_F(MonstersServiceTest, RegularTeamsGrowWithinTheirBoundAndNeverReachLarge) {
    for (int level = 0; level < 60; ++level) {
        auto service = Make();
        // Flower is the only locked monster here, and so the key monster of these teams.
        for (T type : Settings->UnlockQueue) service->GetMonsterData(type)->State = type == T::Flower ? P::Locked : P::Owned;
        const BadMonstersTeamData team = service->GetBadMonsters(level);
        const auto sizes = team.GetSizes();
        for (S size : sizes) EXPECT_NE(size, S::Large) << level;
        const auto range = Settings->GetBossTeamLevelRange(level);
        // The key monster is Small only in the first place of the early even levels, and it does
        // not grow there.
        const bool keySmall = team.MonsterA.Type == T::Flower && team.MonsterA.Size == S::Small;
        // Three Small monsters add up to 3. A key monster that comes in Medium starts the team at
        // 4.
        const int start = 3 + (team.Contains(T::Flower) && !keySmall ? 1 : 0);
        // Growth ends at Medium: three of them make 6. With a key monster that stays Small the
        // most is 1 + 2 + 2 = 5.
        const int cap = keySmall ? 5 : 6;
        const int sum = MonstersService::Sum(sizes);
        // A team is not shrunk below its start: with a range that ends at 3 and a Medium key
        // monster, a sum of 4 is right.
        EXPECT_LE(sum, std::max(range.Max, start)) << level;
        // In the same way a range that begins above the cap asks for no more than the cap.
        EXPECT_GE(sum, std::min(range.Min, cap)) << level;
        EXPECT_LE(sum, 6) << level;
    }
    // Sizes weigh 1, 2 and 3.
    EXPECT_EQ(MonstersService::Sum(std::array<S, 3>{S::Small, S::Medium, S::Large}), 6);
}

TEST_F(MonstersServiceTest, RegularTeamsPreferMonstersNotInARecentTeamAndCountThem) {
    OwnAll();
    for (T type : {T::Mushroom, T::Cactus, T::Cat}) Service().GetMonsterData(type)->LastBossTeamLevel = 8;
    // Holds Plant back by its counter alone. Bat, Dog, Bird and Flower are left at zero, and queue
    // order takes the first three.
    Service().GetMonsterData(T::Plant)->BadCounter = 5;
    const BadMonstersTeamData team = Service().GetBadMonsters(10);
    // Mushroom, Cactus and Cat were in a team two levels ago: the least used of the others come.
    EXPECT_EQ(team.GetTypes(), (std::array<T, 3>{T::Bat, T::Dog, T::Bird}));
    for (T type : {T::Bat, T::Dog, T::Bird}) {
        // Each member of the team is counted and remembers the level, which keeps it out of the
        // teams that follow soon.
        EXPECT_EQ(Service().GetBadCounter(type), 1);
        EXPECT_EQ(Service().GetLastBossTeamLevel(type), 10);
    }
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MonstersStateModel::MonstersStateKey)); // counters stay lazy
}

// --- Boss, gym and companion ---

TEST_F(MonstersServiceTest, BossPicks) {
    Model->LevelType = LevelType::Boss;
    // A boss fights alone: only the first place has a monster, the next locked one. The empty
    // places carry the size Large as well, so an empty place is told by its type, not by its size.
    EXPECT_EQ(Service().GetBadMonsters(5),
              (BadMonstersTeamData{{T::Bat, S::Large}, {T::Unknown, S::Large}, {T::Unknown, S::Large}}));
    EXPECT_EQ(Service().GetBossCounter(T::Bat), 1);
    // With 3 as the level the boss is a monster from outside the queue, although Bat is still
    // locked.
    EXPECT_EQ(Service().GetBadMonsters(3).MonsterA.Type, T::BigYellow);
    // GetBossMonster takes no level; it asks the model for the current one.
    Model->SetDebugLevel(3);
    EXPECT_EQ(Service().GetBossMonster(), T::BigYellow);
    Model->SetDebugLevel(12);
    Model->IsVexlingsMode = true;
    // In this mode the boss is the Large member of the mode's enemy team.
    EXPECT_EQ(Service().GetBossMonster(), T::Brookbill);
    Model->IsVexlingsMode = false;
    // Nothing locked: the monster least often a boss.
    OwnAll();
    // Bat already counts 1 from above and Mushroom gets 2, so Cactus is the first in the queue
    // with 0. That pick counts too, which is why the next call gives Cat.
    Service().GetMonsterData(T::Mushroom)->BossCounter = 2;
    EXPECT_EQ(Service().GetBossMonster(), T::Cactus);
    EXPECT_EQ(Service().GetBossMonster(), T::Cat);
    EXPECT_EQ(Service().GetBossCounter(T::Cactus), 1);
}

TEST_F(MonstersServiceTest, GymTeams) {
    Model->LevelType = LevelType::Gym;
    // Level 7 reads the only preset, index 0. Level 20 has index 1, past the presets, so its team
    // is made from the queue.
    Levels->GymIndex = {{7, 0}, {20, 1}};
    const std::array<S, 3> sizes{S::Small, S::Medium, S::Large};
    // An authored preset.
    BadMonstersTeamData team = Service().GetBadMonsters(7);
    EXPECT_EQ(team.GetTypes(), (std::array<T, 3>{T::Rabbit, T::Snake, T::Spider}));
    EXPECT_EQ(team.GetSizes(), sizes);
    // Past the presets: the next locked monster (Bat, queue position 3) and the two before it.
    team = Service().GetBadMonsters(20);
    EXPECT_EQ(team.GetTypes(), (std::array<T, 3>{T::Cactus, T::Cat, T::Bat}));
    EXPECT_EQ(Service().GetGymCounter(T::Bat), 1);
    // The queue wraps when the locked monster stands near its start.
    Service().GetMonsterData(T::Cactus)->State = P::Locked;
    EXPECT_EQ(Service().GetBadMonsters(20).GetTypes(), (std::array<T, 3>{T::Flower, T::Mushroom, T::Cactus}));
    // Nothing locked: the least used in gyms.
    OwnAll();
    // Cactus is not set here: the teams above already counted it, so it too stands behind Dog,
    // Bird and Flower.
    for (T type : {T::Mushroom, T::Cat, T::Bat, T::Plant}) Service().GetMonsterData(type)->GymCounter = 3;
    EXPECT_EQ(Service().GetBadMonsters(20).GetTypes(), (std::array<T, 3>{T::Dog, T::Bird, T::Flower}));
}

TEST_F(MonstersServiceTest, CompanionIsTheLeastUsedOwnedCompanionAndIsSaved) {
    // Dragon (not owned) is skipped; Cat and Mushroom take turns.
    EXPECT_EQ(Service().GetCompanionMonster(), T::Cat);
    // Cat now counts 1 and Mushroom 0. After this pick both have 1, and the queue order gives Cat
    // again.
    EXPECT_EQ(Service().GetCompanionMonster(), T::Mushroom);
    EXPECT_EQ(Service().GetCompanionMonster(), T::Cat);
    EXPECT_EQ(Service().GetBonusCounter(T::Cat), 2);
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Make()->GetBonusCounter(T::Cat), 2);
}

// --- Unlocking and offers ---

TEST_F(MonstersServiceTest, UnlockStepsHoldFromTheirMonsterOnwards) {
    // Steps at queue positions 0 (0.5) and 5 (0.25).
    EXPECT_EQ(Service().GetProgressStep(T::Bat), 0.5f);     // position 3
    EXPECT_EQ(Service().GetProgressStep(T::Dog), 0.25f);    // position 5
    EXPECT_EQ(Service().GetProgressStep(T::Flower), 0.25f); // position 7
    EXPECT_EQ(Service().GetProgressStep(T::Dragon), 0.0f);  // not in the queue
    // Replaces the steps under the running service, which answers from the new ones at once. The
    // only step now sits at position 4, one after Bat.
    Settings->UnlockSteps = {{T::Plant, 0.3f}};
    EXPECT_EQ(Service().GetProgressStep(T::Bat), 0.0f); // before every step

    Settings->UnlockSteps = {{T::Mushroom, 0.5f}};
    EXPECT_EQ(Service().GetNextLockedMonster(), T::Bat);
    // Returns the progress before and after the step, so a caller can show the way between: 0 to
    // 0.5, then 0.5 to 1.
    auto range = Service().UpdateMonsterProgress(T::Bat);
    EXPECT_EQ(range.Min, 0.0f);
    EXPECT_EQ(range.Max, 0.5f);
    range = Service().UpdateMonsterProgress(T::Bat);
    EXPECT_EQ(range.Min, 0.5f);
    EXPECT_EQ(range.Max, 1.0f);
    Engine::PlayerPrefs::Reload();
    EXPECT_EQ(Make()->GetMonsterUnlockProgress(T::Bat), 1.0f);
}

TEST_F(MonstersServiceTest, CollectionQueriesAndOffers) {
    Set(T::Bat, P::Unlocked);
    Set(T::Dog, P::Unlocked);
    Set(T::Bird, P::Hidden);
    Set(T::Plant, P::Unlocked);
    // Owned monsters are not counted as unlocked: the three are Bat, Plant and Dog. Not owned are
    // these, Bird, which is Hidden, and Flower, which is Locked.
    EXPECT_EQ(Service().GetUnlockedMonstersCount(), 3);
    EXPECT_EQ(Service().GetNotOwnedMonstersCount(), 5);
    EXPECT_EQ(Service().GetTotalMonstersCount(), 8);
    EXPECT_EQ(Service().GetMonsterByIndex(7), T::Flower);
    // An index outside the queue, on either side, gives Unknown instead of an error.
    EXPECT_EQ(Service().GetMonsterByIndex(8), T::Unknown);
    EXPECT_EQ(Service().GetMonsterByIndex(-1), T::Unknown);
    EXPECT_FALSE(Service().HasMonsterIndex(8));
    EXPECT_EQ(Service().GetUnlockIndex(T::Dragon), -1);
    // A monster outside the queue answers like a locked one, so callers need no special case for
    // it.
    EXPECT_EQ(Service().GetMonsterState(T::Dragon), P::Locked);
    EXPECT_TRUE(Service().IsMonsterNotOwned(T::Dragon));

    // Locked before Unlocked before Hidden; queue order among equals.
    EXPECT_EQ(Service().GetOfferMonster(), T::Flower);
    Set(T::Flower, P::Owned);
    EXPECT_EQ(Service().GetOfferMonster(), T::Bat);

    // Without an amount the call only lists the unlocked monsters not yet offered, in queue order.
    // Bird is Hidden and does not appear.
    EXPECT_EQ(Service().GetMonstersForOffer(), (std::vector<T>{T::Bat, T::Plant, T::Dog}));
    EXPECT_TRUE(Service().HasMonstersForOffer(3));
    EXPECT_FALSE(Service().HasMonstersForOffer(4));
    // With an amount the call also marks what it returns as offered and saves the marks. Bat and
    // Plant are therefore gone from the next list.
    EXPECT_EQ(Service().GetMonstersForOffer(2), (std::vector<T>{T::Bat, T::Plant}));
    EXPECT_EQ(Service().GetMonstersForOffer(), (std::vector<T>{T::Dog}));
    EXPECT_EQ(Service().GetMonstersForOffer(5), (std::vector<T>{T::Dog})); // never more than exist
    Engine::PlayerPrefs::Reload();
    EXPECT_TRUE(Make()->GetMonsterData(T::Plant)->IsOffered);

    OwnAll();
    EXPECT_EQ(Service().GetOfferMonster(), T::Unknown);
    EXPECT_EQ(Service().GetNextLockedMonster(), T::Unknown);
}

// --- Too few monsters ---

TEST_F(MonstersServiceTest, TooFewMonstersNeverReadOutOfRangeAndWarnOncePerLevel) {
    // Two gates more than the usual three, so that even two owned monsters fall short.
    const std::array<I, 5> gates{I::First, I::Second, I::Third, I::Fourth, I::Fifth};
    struct Case {
        const char* Name;
        int FreeAmount;
        std::vector<T> Companions;
        std::vector<T> Gates;
        std::array<T, 3> RegularTeam; // level 6: even cycle position, no key monster
        T Companion;
        T Boss;
        std::array<T, 3> GymTeam;
        const char* Warning;
    };
    // With one owned monster, Cactus is next in line: it is the boss, and the gym team wraps to
    // Flower before Mushroom. Mushroom becomes the companion although it is not in the companions
    // queue. With nothing owned each answer is Unknown, the boss and the gym team included.
    const Case cases[] = {
        {"two owned: gate picks wrap", 2, {T::Cat, T::Mushroom},
         {T::Mushroom, T::Cactus, T::Mushroom, T::Cactus, T::Mushroom},
         {T::Mushroom, T::Cactus, T::Unknown}, T::Mushroom, T::Cat,
         {T::Mushroom, T::Cactus, T::Cat}, "2 owned monsters for gate index Fifth: the gate picks wrap"},
        {"one owned, not a companion", 1, {T::Cat, T::Dragon},
         {T::Mushroom, T::Mushroom, T::Mushroom, T::Mushroom, T::Mushroom},
         {T::Mushroom, T::Unknown, T::Unknown}, T::Mushroom, T::Cactus,
         {T::Flower, T::Mushroom, T::Cactus}, "the companion is Mushroom"},
        {"nothing owned", 0, {T::Cat}, std::vector<T>(5, T::Unknown), {T::Unknown, T::Unknown, T::Unknown},
         T::Unknown, T::Unknown, {T::Unknown, T::Unknown, T::Unknown}, "no monster is owned"},
    };
    for (const Case& c : cases) {
        Log.Clear();
        // Clears what the case before saved; its owned monsters would otherwise be loaded into
        // this one.
        Engine::PlayerPrefs::DeleteAll();
        Settings->FreeAmount = c.FreeAmount;
        Settings->CompanionsQueue = c.Companions;
        // The companion and the boss take their level from the model. It has to match the 6 passed
        // to the other calls, or the warnings would name two levels.
        Model->SetDebugLevel(6);
        auto service = Make();
        for (int attempt = 0; attempt < 2; ++attempt) { // a restart asks again: no second warning
            Model->LevelType = LevelType::Regular;
            EXPECT_EQ(service->GetGoodMonsters(gates, 6, {}), c.Gates) << c.Name;
            // Places that cannot be filled stay Unknown; unlike the gates, an enemy team does not
            // repeat a monster.
            EXPECT_EQ(service->GetBadMonsters(6).GetTypes(), c.RegularTeam) << c.Name;
            EXPECT_EQ(service->GetCompanionMonster(), c.Companion) << c.Name;
            Model->LevelType = LevelType::Gym;
            EXPECT_EQ(service->GetBadMonsters(6).GetTypes(), c.GymTeam) << c.Name;
            Model->LevelType = LevelType::Boss;
            EXPECT_EQ(service->GetBadMonsters(6).MonsterA.Type, c.Boss) << c.Name;
        }
        EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, c.Warning)) << c.Name;
        // Taken after both attempts, as the base for the check with level 7.
        const int warnings = Log.Count(Engine::LogType::Warning);
        EXPECT_GE(warnings, 1) << c.Name;
        for (const std::string& line : Log.Messages(Engine::LogType::Warning))
            EXPECT_NE(line.find("[MonstersService] Level 6: "), std::string::npos) << line;
        // Another level warns again, once.
        Model->LevelType = LevelType::Regular;
        service->GetGoodMonsters(gates, 7, {});
        service->GetGoodMonsters(gates, 7, {});
        // Two calls for the new level add exactly one warning.
        EXPECT_EQ(Log.Count(Engine::LogType::Warning), warnings + 1) << c.Name;
    }
}

// --- Storage ---

// Runs the change in a child process that is killed right after it, then reads the data folder
// again as a new start of the game would.
TEST_F(MonstersServiceTest, StateChangesSurviveTheProcessBeingKilledRightAfter) {
    struct Case {
        const char* Name;
        std::function<void(MonstersService&)> Change;
        std::function<bool(MonstersService&)> Kept;
    };
    const Case cases[] = {
        {"purchase", [](MonstersService& s) { s.PurchaseMonster(T::Bat); },
         [](MonstersService& s) { return s.IsMonsterOwned(T::Bat); }},
        {"unlock", [](MonstersService& s) { s.UnlockMonster(T::Dog); },
         [](MonstersService& s) { return s.GetMonsterState(T::Dog) == P::Unlocked; }},
        {"set state", [](MonstersService& s) { s.SetMonsterState(T::Bird, P::Hidden); },
         [](MonstersService& s) { return s.GetMonsterState(T::Bird) == P::Hidden; }},
        {"unlock progress", [](MonstersService& s) { s.SetMonsterUnlockProgress(T::Plant, 0.75f); },
         [](MonstersService& s) { return s.GetMonsterUnlockProgress(T::Plant) == 0.75f; }},
    };
    for (const Case& c : cases) {
        Engine::PlayerPrefs::DeleteAll();
        // Flushes the empty store before the fork, so whatever is found afterwards was written by
        // the child.
        ASSERT_TRUE(Engine::PlayerPrefs::Save());
        auto service = Make();
        // The child gets its own copy of the service and of the stored values in memory. Its
        // change can reach the parent only through the files.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            c.Change(*service);
            // This signal cannot be caught: no destructor and no exit handler runs, so anything
            // not yet flushed is lost.
            kill(getpid(), SIGKILL);
            _exit(3); // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Makes sure the child died by the signal and did not leave through the exit below it.
        ASSERT_TRUE(WIFSIGNALED(status)) << c.Name;
        EXPECT_EQ(WTERMSIG(status), SIGKILL) << c.Name;
        // The parent still holds the values from before the fork, so it has to read the files
        // again.
        Engine::PlayerPrefs::Reload();
        EXPECT_TRUE(c.Kept(*Make())) << c.Name;
    }
}

TEST_F(MonstersServiceTest, ADamagedStoredFieldLoadsTheRestOfTheTable) {
    Service().PurchaseMonster(T::Bat);
    Service().SetMonsterUnlockProgress(T::Dog, 0.5f);
    std::string stored = StoredOnDisk(MonstersStateModel::MonstersStateKey);
    // Bat's entry (type 1) gets a counter that is not a number.
    const std::string batEntry = "\"_type\":1,\"State\":2,\"GoodCounter\":0";
    const size_t at = stored.find(batEntry);
    // The search relies on the exact field order and spelling of the stored text. If the format
    // changes, the test stops here instead of damaging nothing and passing.
    ASSERT_NE(at, std::string::npos) << stored;
    stored.replace(at, batEntry.size(), "\"_type\":1,\"State\":2,\"GoodCounter\":\"many\"");
    Engine::PlayerPrefs::SetString(MonstersStateModel::MonstersStateKey, stored);
    ASSERT_TRUE(Engine::PlayerPrefs::Save());

    auto reloaded = Make();
    EXPECT_TRUE(reloaded->IsMonsterOwned(T::Bat));
    // Only the damaged counter falls back to 0. The state in the same entry and the progress of
    // another monster are kept.
    EXPECT_EQ(reloaded->GetGoodCounter(T::Bat), 0);
    EXPECT_EQ(reloaded->GetMonsterUnlockProgress(T::Dog), 0.5f);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "GoodCounter\" of \"MonstersState\": expected an integer"));
    // The text as it was before the repair stays under a second key, on disk as well.
    EXPECT_EQ(StoredOnDisk("MonstersState.damaged"), stored);
}

TEST_F(MonstersServiceTest, AFreshInstallAndAMarkedPlayerPlayTheCurrentQueueAnOldInstallTheLegacyOne) {
    EXPECT_EQ(Service().GetUnlockQueue(), Settings->UnlockQueue);
    // A start without any stored player state counts as a fresh install, and the service marks it
    // for the current queue.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(MonstersService::NewMonstersQueueKey), 1);
    PlayerStateData().SavePlayerState(); // flushes the mark too
    EXPECT_EQ(Make()->GetUnlockQueue(), Settings->UnlockQueue);

    // Player state without the mark is what an old install looks like, so the legacy queue is
    // chosen.
    Engine::PlayerPrefs::DeleteKey(MonstersService::NewMonstersQueueKey);
    auto old = Make();
    EXPECT_EQ(old->GetUnlockQueue(), Settings->UnlockQueueLegacy);
    EXPECT_EQ(old->GetMonsterByIndex(0), T::Cat);
    EXPECT_TRUE(old->IsMonsterOwned(T::Cat));
    // The service does not add the mark here, so the next start decides for the legacy queue again
    // and the player's order does not change.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(MonstersService::NewMonstersQueueKey));
}

TEST_F(MonstersServiceTest, SpriteLookups) {
    // Compares addresses: the lookup points into the settings themselves, so a sprite loaded
    // through it is loaded for everyone who uses these settings.
    EXPECT_EQ(Service().GetSmallLoadableSprite(T::Cat), &Settings->SmallSpritesData[1].LoadableSprite);
    EXPECT_EQ(Service().GetLargeLoadableSprite(T::Cat), &Settings->PreviewSpritesData[0].LoadableSprite);
    EXPECT_EQ(Service().GetLargeLoadableSprite(T::Bat), nullptr);
    EXPECT_EQ(Service().GetSmallLoadableSprites(),
              (std::vector<SpriteReference*>{&Settings->SmallSpritesData[0].LoadableSprite,
                                             &Settings->SmallSpritesData[1].LoadableSprite}));
    // Bat has no preview sprite and is left out of the list, so the result can be shorter than the
    // request and holds no null.
    const std::array<T, 2> types{T::Bat, T::Cat};
    EXPECT_EQ(Service().GetLargeLoadableSprites(types),
              (std::vector<SpriteReference*>{&Settings->PreviewSpritesData[0].LoadableSprite}));
    EXPECT_EQ(Service().GetSmallSprite(T::Bat), nullptr);
    EXPECT_TRUE(Log.Contains(Engine::LogType::Warning, "No small sprite for Bat"));
}

// The authored collection over the default level sequence, played as the game plays it: every
// answer is a monster where one is needed, no warning, and the whole queue unlocks in time.
TEST_F(MonstersServiceTest, TheAuthoredCollectionPlaysThroughItsWholeQueue) {
    // Hundreds of levels save the table: without the disk flushes, which this test does not need.
    struct UnflushedFiles : Engine::FileOperations {
        int Fsync(int) override { return 0; }
        int FsyncDirectory(const std::string&) override { return 0; }
    };
    Engine::PlayerPrefs::SetFileOperations(std::make_shared<UnflushedFiles>());
    const Game::Settings::MemorySettingsSource source = SettingsTest::AuthoredSettings();
    Game::Settings::SettingsReport report;
    Game::Settings::SettingsLibrary library(source, report);
    Game::Settings::SettingsLoadContext context{source, report, library};
    using Game::Settings::SettingsLoader;
    // Replaces the small collection of the fixture before the service is made from it.
    Settings = SettingsLoader::LoadOne<MonstersServiceSettings>(context, "MonstersServiceSettings");
    Gym = SettingsLoader::LoadOne<GymLevelSettings>(context, "GymLevelSettings");
    // The real level sequence over empty level lists: types and indices can be asked for, level
    // data cannot.
    auto levels = std::make_shared<DefaultLevelsService>(
        SettingsLoader::LoadOne<DefaultLevelsLoopSettings>(context, "DefaultLevelsLoopSettings"),
        std::make_shared<LevelsSettings>());
    ASSERT_FALSE(report.HasErrors()) << report.ErrorText();
    auto service = std::make_unique<MonstersService>(Settings, Model, std::make_shared<MonstersStateModel>(), levels, Gym);

    const std::array<I, 3> gates{I::First, I::Second, I::Third};
    int level = 0;
    // Ends when nothing is locked any more. The limit of 400 turns a queue that stops moving into
    // a failed check instead of an endless loop.
    for (; level < 400 && service->GetNextLockedMonster() != T::Unknown; ++level) {
        const LevelType type = levels->GetLevelType(level);
        // The service reads the level and its type from the model, so both are set before the
        // first question.
        Model->SetDebugLevel(level);
        Model->LevelType = type;
        if (type == LevelType::Boss || type == LevelType::Bonus) {
            EXPECT_NE(service->GetCompanionMonster(), T::Unknown) << level;
        }
        if (type != LevelType::Bonus) {
            const BadMonstersTeamData team = service->GetBadMonsters(level);
            const auto types = team.GetTypes();
            const int empty = static_cast<int>(std::count(types.begin(), types.end(), T::Unknown));
            // A boss leaves two places empty, level 0 leaves one, and other teams are full.
            EXPECT_EQ(empty, type == LevelType::Boss ? 2 : level == 0 ? 1 : 0) << level;
            std::set<T> distinct(types.begin(), types.end());
            // Empty places are all Unknown and count as one value in the set. A boss team has 3 -
            // 1 = 2 distinct values; with one empty place or none there are 3, which also shows
            // that no monster comes twice.
            EXPECT_EQ(distinct.size(), 3u - static_cast<size_t>(std::max(empty - 1, 0))) << level;
            if (type == LevelType::Regular) {
                for (S size : team.GetSizes()) EXPECT_NE(size, S::Large) << level;
                // The enemy team is passed as the monsters to push back, so it has to be picked
                // first.
                const std::vector<T> good = service->GetGoodMonsters(gates, level, types);
                EXPECT_EQ(std::count(good.begin(), good.end(), T::Unknown), 0) << level;
            }
        }
        // A won level that is neither a bonus nor a gym level advances the next monster.
        if (type != LevelType::Bonus && type != LevelType::Gym) {
            const T next = service->GetNextLockedMonster();
            // Full progress alone does not make the monster owned; the purchase does, and only
            // then does the next one move up.
            if (service->UpdateMonsterProgress(next).Max >= 1.0f) service->PurchaseMonster(next);
        }
    }
    EXPECT_EQ(service->GetNextLockedMonster(), T::Unknown) << "still locked after " << level << " levels";
    EXPECT_EQ(service->GetUnlockQueue().size(), 31u);
    // The authored settings never run short of monsters, so the warnings tested above must not
    // appear here.
    EXPECT_EQ(Log.Count(Engine::LogType::Warning), 0);
    EXPECT_EQ(Log.Count(Engine::LogType::Error), 0);
    // The file operations are set for the whole process and would otherwise stay in force for the
    // tests that follow.
    Engine::PlayerPrefs::SetFileOperations(nullptr);
}

} // namespace
} // namespace Game
