/*
 * Pins down the numbers, names and order of the game's enums. Stored data and events rely on the
 * integer values, so renumbering or reordering a member should fail here first. Conversion,
 * parsing and listing go through the game's own templates, while the last test passes the same
 * enums to the framework's helpers.
 */
#include "game/shell/data/AnimationEnums.h"
#include "game/shell/data/CameraEnums.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/data/LevelEnums.h"
#include "game/shell/data/MonsterEnums.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(GameEnumTest, ValuesAreTheStoredNumbers) {
    EXPECT_EQ(ToInt(MonsterType::Unknown), 0);
    EXPECT_EQ(ToInt(MonsterType::Werewolf), 25);
    EXPECT_EQ(ToInt(MonsterType::BigYellow), 38);
    EXPECT_EQ(ToInt(AnimationTrigger::ANY), -1);
    EXPECT_EQ(ToInt(AnimationTrigger::Posing), 12);
    EXPECT_EQ(ToInt(FailType::Wall), 15);
    EXPECT_EQ(ToInt(GemsChangerId::MissionsBigReward), 9);
    EXPECT_EQ(GameCameraTypeExtensions::ToInt(GameCameraType::WinBattle), 17);
}

TEST(GameEnumTest, NamesParseAndUnknownValues) {
    EXPECT_EQ(EnumName(MonsterType::DarkDragon), "DarkDragon");
    EXPECT_EQ(ToString(GemsChangerId::UpgradePower), "UpgradePower");
    // A value with no member has no name, so the text falls back to its number.
    EXPECT_EQ(ToString(static_cast<MonsterType>(99)), "99");
    EXPECT_FALSE(IsDefined(static_cast<MonsterProgressState>(4)));
    EXPECT_TRUE(IsDefined(MonsterProgressState::Hidden));
    EXPECT_EQ(ParseEnum<LevelType>("Gym"), LevelType::Gym);
    EXPECT_EQ(ParseEnum<LevelType>("gym"), std::nullopt);
}

TEST(GameEnumTest, MembersInDeclarationOrderAndForTheFrameworkHelpers) {
    constexpr auto members = EnumMembers<MonsterType>();
    // Unknown at 0 through BigYellow at 38 makes 39, so a new monster changes this count and
    // perhaps the last member.
    EXPECT_EQ(members.size(), 39u);
    EXPECT_EQ(members.front(), MonsterType::Unknown);
    EXPECT_EQ(members.back(), MonsterType::BigYellow);
    auto list = Corvane::Extensions::EnumExtensions::GetEnumList<AnimationTrigger>();
    ASSERT_EQ(list.size(), 14u);
    // The framework orders by unsigned value, so ANY (-1) comes last.
    EXPECT_EQ(list.front(), AnimationTrigger::Unknown);
    EXPECT_EQ(list.back(), AnimationTrigger::ANY);
    // Gym is the last member, so stepping past it wraps round to the first.
    EXPECT_EQ(Corvane::Extensions::EnumExtensions::NextEnum(LevelType::Gym), LevelType::Unknown);
}
