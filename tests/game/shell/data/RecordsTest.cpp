/*
 * Checks small data records and constant tables: a three-monster team built from arrays, a list of
 * sprite views without duplicates, shader property ids and string constants. The tests share no
 * state, and each builds what it needs.
 */
#include "game/shell/data/LoadableSprites.h"
#include "game/shell/data/MonsterRecords.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/data/ShaderProperties.h"

#include "engine/render/ShaderProperty.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Game;

TEST(BadMonstersTeamDataTest, BuiltFromArrays) {
    // Four types for a team of three: the extra Worm is ignored, whereas too few entries in either
    // array must throw, as the two sizes below do.
    std::vector<MonsterType> types{MonsterType::Bat, MonsterType::Cat, MonsterType::Dog, MonsterType::Worm};
    std::vector<MonsterSize> sizes{MonsterSize::Small, MonsterSize::Large, MonsterSize::Medium};
    BadMonstersTeamData team(types, sizes);
    EXPECT_EQ(team.MonsterB, BadMonsterData(MonsterType::Cat, MonsterSize::Large));
    EXPECT_TRUE(team.Contains(MonsterType::Dog));
    EXPECT_FALSE(team.Contains(MonsterType::Worm));
    EXPECT_EQ(team.GetSizes()[2], MonsterSize::Medium);
    // Enums are written as numbers and keys in a fixed order, so Cat and Large become Type 6 and
    // Size 2.
    EXPECT_EQ(Engine::ToJsonText(team),
              R"({"MonsterA":{"Type":1,"Size":0},"MonsterB":{"Type":6,"Size":2},"MonsterC":{"Type":8,"Size":1}})");
    std::vector<MonsterSize> twoSizes{MonsterSize::Small, MonsterSize::Small};
    EXPECT_THROW(BadMonstersTeamData(types, twoSizes), std::invalid_argument);
}

TEST(LoadableSpriteViewsListTest, AddsEachViewOnce) {
    LoadableSpriteViewsList list;
    std::vector<LoadableSpriteView*> added;
    list.ItemAdded.AddListener([&](LoadableSpriteView* const& view) { added.push_back(view); });
    // These addresses point at no object. The test works only while the list stores and compares
    // the pointers without dereferencing them.
    auto* first = reinterpret_cast<LoadableSpriteView*>(0x10);
    auto* second = reinterpret_cast<LoadableSpriteView*>(0x20);
    list.AddItem(first);
    list.AddItem(second);
    list.AddItem(first);
    EXPECT_EQ(list.Count(), 2u);
    // The repeated add raises no second event, so listeners see each view once, in order of
    // adding.
    EXPECT_EQ(added, (std::vector<LoadableSpriteView*>{first, second}));
}

TEST(ShaderPropertiesTest, EachNamesItsUnderscoredProperty) {
    EXPECT_EQ(Engine::Shader::PropertyName(ShaderProperties::Highlight()), "_Highlight");
    EXPECT_EQ(Engine::Shader::PropertyName(ShaderProperties::CustomSunAffect()), "_CustomSunAffect");
    EXPECT_EQ(ShaderProperties::Color(), Engine::Shader::PropertyToID("_Color"));
    EXPECT_NE(ShaderProperties::ColorR(), ShaderProperties::ColorG());
}

TEST(PopupTypeTest, ConstantsAreTheirNames) {
    EXPECT_STREQ(PopupType::MonstersUpgrade, "MonstersUpgrade");
    EXPECT_STREQ(Tags::Obstacle, "Obstacle");
}
