/*
 * Checks small value types through their public results: size arithmetic and text, value holders,
 * a weighted random list, and attributes that carry constructor arguments. The list tests share
 * one model: each item owns a band of the running total as wide as its weight, and a draw picks
 * the item whose band it falls in. Changing one weight therefore moves the running totals of the
 * items after it, and clearing the list leaves nothing to draw.
 */
#include "framework/datatypes/Attributes.h"
#include "framework/datatypes/RandomProbabilityList.h"
#include "framework/datatypes/Size.h"
#include "framework/datatypes/ValueHolders.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_set>

using namespace Corvane::DataTypes;

TEST(SizeTests, EqualityHashAndProducts) {
    EXPECT_EQ(Size(1, 2), Size(1, 2));
    EXPECT_NE(Size(1, 2), Size(2, 1));
    EXPECT_TRUE(Size(1, 2).Equals(Size(1, 2)));
    // 0.0f and -0.0f compare equal, so their hashes must match too, or equal sizes could land in
    // different buckets of a hash set.
    EXPECT_EQ(Size(0.0f, 1).GetHashCode(), Size(-0.0f, 1).GetHashCode());
    std::unordered_set<SizeInt> set{SizeInt(1, 2), SizeInt(1, 2), SizeInt(2, 1)};
    EXPECT_EQ(set.size(), 2u);

    EXPECT_EQ(Size(1.5f, 2) * 2.0f, Size(3, 4));
    // Integer sizes scaled by a float drop the fraction: 1.5 becomes 1 and 2.5 becomes 2.
    EXPECT_EQ(SizeInt(3, 5) * 0.5f, SizeInt(1, 2));
    // The cut is toward zero: -1.5 gives -1, where rounding down would give -2.
    EXPECT_EQ(SizeInt(-3, 5) * 0.5f, SizeInt(-1, 2));
    EXPECT_EQ(SizeInt(3, 5) * 2, SizeInt(6, 10));
    // 2e30 and 1e30 are beyond int, so both sides stop at the largest int.
    EXPECT_EQ(SizeInt(2, 1) * 1e30f, SizeInt(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
    EXPECT_EQ(SizeInt(), SizeInt(0, 0));
}

TEST(SizeTests, Text) {
    EXPECT_EQ(Size(1.24f, 2).ToString(), "Size[1.2, 2.0]");
    // -0.04 rounds to zero and must print without a minus sign. 10.25 is an exact half in binary
    // and goes up to 10.3, not to the even 10.2.
    EXPECT_EQ(Size(-0.04f, 10.25f).ToString(), "Size[0.0, 10.3]");
    EXPECT_EQ(SizeInt(3, -5).ToString(), "Size[3, -5]");
}

TEST(ValueHolderTests, HoldAndSet) {
    FloatValue value;
    EXPECT_EQ(value.Value, 0.0f);
    value.SetValue(2.5f);
    EXPECT_EQ(value.Value, 2.5f);
    EXPECT_EQ(IntValue(4).Value, 4);
}

TEST(RandomProbabilityListTests, WeightedChoiceTable) {
    RandomProbabilityList<std::string> list;
    list.Add("A", 1);
    list.Add("B", 3);
    EXPECT_EQ(list.CumulativeProbability(), 4.0f);
    struct Case {
        float Probability;
        const char* Expected;
    };
    // Weights 1 and 3 give A the band from 0 up to 1 and B the band from 1 up to 4. A bound
    // belongs to the next item, so 1.0 gives B. Draws below 0 or at and above 4 fall to the
    // nearest end item.
    for (const Case& c : {Case{0.0f, "A"}, Case{0.99f, "A"}, Case{1.0f, "B"}, Case{3.99f, "B"}, Case{4.0f, "B"},
                          Case{-1.0f, "A"}, Case{100.0f, "B"}}) {
        EXPECT_EQ(list.GetValue(c.Probability), c.Expected) << c.Probability;
    }
    EXPECT_EQ(list[1], "B");
    EXPECT_THROW(list[2], std::out_of_range);
}

TEST(RandomProbabilityListTests, ZeroWeightsAndReweighting) {
    RandomProbabilityList<int> list;
    list.Add(1, 0);
    list.Add(2, 2);
    list.Add(3, 0);
    // The running totals are 0, 2, 2. Item 1 has an empty band, so even a draw of 0 passes it by.
    EXPECT_EQ(list.GetValue(0.0f), 2);
    EXPECT_EQ(list.GetValue(2.0f), 3); // only a draw equal to the total falls through to the last item

    // The first argument is the item, not its index. Raising item 1 from 0 to 5 turns the totals
    // into 5, 7, 7, which is why the entry at index 1 reads 7.
    list.SetProbability(1, 5);
    EXPECT_EQ(list.CumulativeProbability(), 7.0f);
    EXPECT_EQ(list.Items()[1].cumulativeProbability, 7.0f);
    EXPECT_EQ(list.GetProbability(1), 5.0f);
    EXPECT_EQ(list.GetValue(4.99f), 1);
    EXPECT_THROW(list.GetProbability(9), std::invalid_argument);

    list.Clear();
    EXPECT_EQ(list.CumulativeProbability(), 0.0f);
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_THROW(list.GetValue(0.0f), std::out_of_range);
    EXPECT_THROW(list.GetRandomValue(), std::out_of_range);
}

TEST(RandomProbabilityListTests, RandomDrawsFollowTheWeights) {
    RandomProbabilityList<char> list;
    list.Add('a', 1);
    list.Add('b', 3);
    std::map<char, int> counts;
    for (int i = 0; i < 20000; ++i) counts[list.GetRandomValue()]++;
    // The expected share is 1 / (1 + 3). Over 20000 draws the standard deviation is about 0.003,
    // so a margin of 0.02 leaves chance failures very unlikely.
    EXPECT_NEAR(counts['a'] / 20000.0, 0.25, 0.02);
    const char seeded = list.GetRandomValue(5);
    EXPECT_EQ(list.GetRandomValue(5), seeded);
}

TEST(AttributesTests, CarryTheirArguments) {
    using namespace Corvane::Attributes;
    const ConditionalFieldAttribute conditional("_enabled", true, 1, 2.5f, std::string("x"));
    EXPECT_EQ(conditional.FieldToCheck, "_enabled");
    EXPECT_TRUE(conditional.Inverse);
    // Compare values of mixed types are kept as text, with 2.5f written as "2.5".
    EXPECT_EQ(conditional.CompareValues, (std::vector<std::string>{"1", "2.5", "x"}));
    const ReadOnlyAttribute readOnly;
    EXPECT_EQ(readOnly.FieldToCheck, "");
    EXPECT_FALSE(readOnly.Inverse);
    EXPECT_TRUE(readOnly.CompareValues.empty());
    EXPECT_FALSE(MaxValueAttribute(3)._vectorValuesSet);
    EXPECT_TRUE(MinValueAttribute(1, 2, 3)._vectorValuesSet);
    EXPECT_EQ(SeparatorAttribute().Title, "");
    EXPECT_EQ(CharactersRangeAttribute("abc").Mode, CharacterRangeMode::Allow);
    EXPECT_EQ(DefinedValuesAttribute(1, 2).ValuesArray.size(), 2u);
}
