/*
 * Checks how a level number becomes a level type, an index within that type and the level's data.
 * Two services are asked: one with the default loop, and one with two configurable cycles where
 * the first is repeated a set number of times. LevelsBundle is tested on its own for what happens
 * past the end of a list, where it replays the levels that are not tutorials. The made-up IDs show
 * which list and which position an answer came from.
 */
#include "game/shell/services/levels/AdvancedLevelsService.h"
#include "game/shell/services/levels/DefaultLevelsService.h"
#include "game/shell/settings/gameplay/LevelsLoopSettings.h"
#include "game/shell/settings/gameplay/LevelsSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

using namespace Game;

namespace {

// n levels with IDs first, first + 1, ...; the first `tutorials` of them are tutorials.
std::vector<LevelData> MakeLevels(int n, int first, int tutorials = 0) {
    // n must not be negative: the cast would turn it into a huge size.
    std::vector<LevelData> levels(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        levels[static_cast<size_t>(i)].ID = first + i;
        levels[static_cast<size_t>(i)].IsTutorial = i < tutorials;
    }
    return levels;
}

// The ID ranges do not overlap, so an ID alone tells the list and the index: 203 is the boss level
// with index 3.
std::shared_ptr<LevelsSettings> MakeSettings() {
    auto settings = std::make_shared<LevelsSettings>();
    settings->RegularLevels = MakeLevels(40, 100);
    settings->BossLevels = MakeLevels(10, 200);
    settings->BonusLevels = MakeLevels(10, 300);
    settings->GymLevels = MakeLevels(10, 400);
    return settings;
}

} // namespace

TEST(DefaultLevelsService, SequenceOfTheFirst35Levels) {
    DefaultLevelsService service(std::make_shared<DefaultLevelsLoopSettings>(), MakeSettings());
    service.Initialize();
    using T = LevelType;
    // Each row holds a level, its type and the number of earlier levels of that type. Levels 0 to
    // 7 are a lead-in; from level 8 a pattern of 13 repeats, so level 21 starts it again, and so
    // does level 34.
    const std::tuple<int, T, int> expected[] = {
        {0, T::Regular, 0},   {1, T::Regular, 1},   {2, T::Boss, 0},      {3, T::Regular, 2},   {4, T::Regular, 3},
        {5, T::Boss, 1},      {6, T::Bonus, 0},     {7, T::Gym, 0},       {8, T::Regular, 4},   {9, T::Regular, 5},
        {10, T::Regular, 6},  {11, T::Regular, 7},  {12, T::Boss, 2},     {13, T::Bonus, 1},    {14, T::Regular, 8},
        {15, T::Regular, 9},  {16, T::Regular, 10}, {17, T::Regular, 11}, {18, T::Boss, 3},     {19, T::Bonus, 2},
        {20, T::Gym, 1},      {21, T::Regular, 12}, {22, T::Regular, 13}, {23, T::Regular, 14}, {24, T::Regular, 15},
        {25, T::Boss, 4},     {26, T::Bonus, 3},    {27, T::Regular, 16}, {28, T::Regular, 17}, {29, T::Regular, 18},
        {30, T::Regular, 19}, {31, T::Boss, 5},     {32, T::Bonus, 4},    {33, T::Gym, 2},      {34, T::Regular, 20},
    };
    for (const auto& [level, type, index] : expected) {
        EXPECT_EQ(service.GetLevelType(level), type) << "level " << level;
        EXPECT_EQ(service.GetLevelIndex(level, type), index) << "level " << level;
        // The expected ID is the base of the list plus the index: level 18 is boss index 3, so
        // 203.
        EXPECT_EQ(service.GetLevelData(level).ID, (type == T::Regular ? 100 : type == T::Boss ? 200 : type == T::Bonus ? 300 : 400) + index)
            << "level " << level;
    }
    EXPECT_EQ(service.GetRegularLevelsCycle(), 4);
}

TEST(AdvancedLevelsService, FirstCycleRepeatedThenTheSecondForEver) {
    auto loop = std::make_shared<AdvancedLevelsLoopSettings>();
    loop->FirstCycle = {LevelType::Regular, LevelType::Regular, LevelType::Bonus};
    // Three rounds of three levels fill levels 0 to 8, so the second cycle starts at level 9.
    loop->FirstCycleRepeatCount = 3;
    loop->SecondCycle = {LevelType::Regular, LevelType::Boss};
    AdvancedLevelsService service(loop, MakeSettings());
    service.Initialize();
    for (int level = 0; level < 9; ++level) {
        const LevelType type = level % 3 == 2 ? LevelType::Bonus : LevelType::Regular;
        EXPECT_EQ(service.GetLevelType(level), type) << level;
        // A bonus closes each round, so its index is the round: level 5 gives 5 / 3 = 1. A regular
        // level subtracts the bonuses before it: level 4 gives 4 - 1 = 3.
        EXPECT_EQ(service.GetLevelIndex(level, type), type == LevelType::Bonus ? level / 3 : level - level / 3 - (level % 3 == 2))
            << level;
    }
    EXPECT_EQ(service.GetLevelType(9), LevelType::Regular);
    // Indices run on across the change of cycle. The first cycle used two regular levels in each
    // of three rounds, so level 9 has regular index 6, while bosses start at 0.
    EXPECT_EQ(service.GetLevelIndex(9, LevelType::Regular), 6);
    EXPECT_EQ(service.GetLevelType(10), LevelType::Boss);
    EXPECT_EQ(service.GetLevelIndex(10, LevelType::Boss), 0);
    EXPECT_EQ(service.GetLevelType(11), LevelType::Regular);
    EXPECT_EQ(service.GetLevelIndex(11, LevelType::Regular), 7);
    EXPECT_EQ(service.GetLevelType(12), LevelType::Boss);
    EXPECT_EQ(service.GetLevelIndex(12, LevelType::Boss), 1);
    EXPECT_EQ(service.GetLevelData(10).ID, 200);
    EXPECT_EQ(service.GetRegularLevelsCycle(), 3);
}

TEST(LevelsBundle, ReplaysNonTutorialLevelsByLoopStep) {
    const std::vector<LevelData> levels = MakeLevels(5, 0, 1); // level 0 is a tutorial
    LevelsBundle bundle(levels, 2);
    ASSERT_EQ(bundle.LoopCount(), 4);
    // Indices 0 to 4 read the list directly. After that the distance past the end is multiplied by
    // the step and wrapped over the 4 replayable levels: index 6 gives 1 * 2 = 2, which is ID 3,
    // and index 7 gives 4, wrapped to 0, which is ID 1.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {5, 1}, {6, 3}, {7, 1}, {8, 3}};
    for (const auto& [index, id] : cases) EXPECT_EQ(bundle.GetLevel(index)->ID, id) << index;
    EXPECT_EQ(bundle.GetLoopIndex(7), 0);
    EXPECT_TRUE(bundle.IsFirstCycle(4));
    EXPECT_FALSE(bundle.IsFirstCycle(5));

    LevelsBundle stepZero(levels, 0);
    // Even with step 0 a replayable level comes back, not the tutorial with ID 0.
    EXPECT_EQ(stepZero.GetLevel(9)->ID, 1);
}

TEST(LevelsBundle, TutorialsOnlyReplayTheLastAndEmptyGivesNone) {
    const std::vector<LevelData> tutorials = MakeLevels(3, 10, 3);
    // With nothing but tutorials there is nothing to replay, so an index past the end stays on the
    // last level, ID 12.
    LevelsBundle bundle(tutorials, 2);
    EXPECT_EQ(bundle.GetLevel(1)->ID, 11);
    EXPECT_EQ(bundle.GetLevel(3)->ID, 12);
    EXPECT_EQ(bundle.GetLevel(50)->ID, 12);
    const std::vector<LevelData> none;
    // An empty list gives a null pointer, which a caller has to check for.
    EXPECT_EQ(LevelsBundle(none, 2).GetLevel(0), nullptr);
}

TEST(DefaultLevelsService, TypesWithoutLevelsFallBackToTheFirstRegularLevel) {
    auto settings = MakeSettings();
    settings->BossLevels.clear();
    DefaultLevelsService service(std::make_shared<DefaultLevelsLoopSettings>(), settings);
    service.Initialize();
    // Level 2 is the first boss level. With no boss levels it plays the first regular one, and
    // this uses up no regular index: level 3 still gets index 2, ID 102.
    EXPECT_EQ(service.GetLevelData(2).ID, 100);
    EXPECT_EQ(service.GetLevelData(3).ID, 102);
    EXPECT_TRUE(service.IsFirstCycle(3, LevelType::Regular));
    EXPECT_FALSE(service.IsFirstCycle(3, LevelType::Unknown));

    settings->RegularLevels.clear();
    // Without regular levels the fallback has nothing to give either, so the call throws and names
    // the level and its type.
    DefaultLevelsService empty(std::make_shared<DefaultLevelsLoopSettings>(), settings);
    empty.Initialize();
    try {
        (void)empty.GetLevelData(2);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "[DefaultLevelsService] No level to play for level 2 (Boss): there are no regular levels.");
    }
}

TEST(AdvancedLevelsService, EmptyCyclesGiveRegularLevels) {
    auto loop = std::make_shared<AdvancedLevelsLoopSettings>();
    AdvancedLevelsService service(loop, MakeSettings());
    service.Initialize();
    EXPECT_EQ(service.GetLevelType(5), LevelType::Regular);
    // With no cycle at all the data is that of the first regular level, ID 100, not the sixth.
    EXPECT_EQ(service.GetLevelData(5).ID, 100);
    // Changes the shared settings after Initialize, and the service follows them. Level 7 is 7 % 2
    // = 1, a gym, and levels 1, 3 and 5 were gyms before it, so its index is 3.
    loop->FirstCycle = {LevelType::Regular, LevelType::Gym};
    EXPECT_EQ(service.GetLevelType(7), LevelType::Gym); // no second cycle: the first goes on
    EXPECT_EQ(service.GetLevelIndex(7, LevelType::Gym), 3);
}
