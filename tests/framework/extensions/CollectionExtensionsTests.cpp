/*
 * Checks helpers that turn awkward cases into defined results: adding or removing twice, reading
 * past the end, stepping past the last enum member, and converting numbers that do not fit. Enum
 * stepping works on a sorted list of the registered members and wraps at both ends. Number
 * conversion goes through saturation, so no input reaches a cast whose result the language leaves
 * undefined.
 */
#include "framework/extensions/CollectionExtensions.h"
#include "framework/extensions/EnumExtensions.h"
#include "framework/extensions/NumbersExtensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace Corvane::Extensions;

TEST(CollectionExtensionsTests, SetsAndDictionaries) {
    std::unordered_set<int> set{1};
    HashSetExtensions::SafeAdd(set, 1);
    HashSetExtensions::SafeAdd(set, 2);
    HashSetExtensions::SafeRemove(set, 3);
    HashSetExtensions::SafeRemove(set, 1);
    EXPECT_EQ(set, (std::unordered_set<int>{2}));

    std::map<std::string, int> dictionary{{"a", 1}};
    // The key exists, so its value stays 1; adding never overwrites.
    DictionaryExtensions::SafeAdd(dictionary, "a", 5);
    DictionaryExtensions::SafeAdd(dictionary, "b", 2);
    DictionaryExtensions::SafeRemove(dictionary, std::string("missing"));
    EXPECT_EQ(dictionary, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    DictionaryExtensions::SafeRemove(dictionary, std::string("a"));
    EXPECT_EQ(dictionary.size(), 1u);
}

TEST(CollectionExtensionsTests, Enumerators) {
    const std::vector<int> items{1, 2};
    ContainerEnumerator<std::vector<int>> plain(items);
    EXPECT_EQ(EnumeratorExt::GetNextValue(plain), 1);
    EXPECT_EQ(EnumeratorExt::GetNextValue(plain), 2);
    // Past the end a default value comes back, and asking again gives the same.
    EXPECT_EQ(EnumeratorExt::GetNextValue(plain), 0);
    EXPECT_EQ(EnumeratorExt::GetNextValue(plain), 0);

    ContainerEnumerator<std::vector<int>> looped(items);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(EnumeratorExt::GetNextValueLooped(looped));
    // After the last item the enumerator starts over, so five reads of two items end on the first.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2, 1}));

    const std::vector<int> none;
    ContainerEnumerator<std::vector<int>> empty(none);
    // With no items, starting over finds nothing either; the call must give up with a default
    // instead of looping.
    EXPECT_EQ(EnumeratorExt::GetNextValueLooped(empty), 0);
}

namespace Creatures {
// The members are deliberately unsorted, one is negative, and two share the value 2, so sorting,
// signs and duplicates are tested together.
enum class Monster : int8_t { Bat = 2, Ghost = -1, Dragon = 0, Bat2 = 2, Imp = 5 };
CORVANE_ENUM_VALUES(Monster, Monster::Bat, Monster::Ghost, Monster::Dragon, Monster::Bat2, Monster::Imp)
} // namespace Creatures

TEST(CollectionExtensionsTests, EnumStepping) {
    using Creatures::Monster;
    // Ascending as unsigned numbers: -1 (0xFF) sorts last; the shared value keeps its first member's place.
    EXPECT_EQ(EnumExtensions::GetEnumList<Monster>(),
              (std::vector<Monster>{Monster::Dragon, Monster::Bat, Monster::Bat2, Monster::Imp, Monster::Ghost}));
    // Ghost is last in sorted order, so the next step wraps to the first member.
    EXPECT_EQ(EnumExtensions::NextEnum(Monster::Ghost), Monster::Dragon);
    EXPECT_EQ(EnumExtensions::PrevEnum(Monster::Dragon), Monster::Ghost);
    EXPECT_EQ(EnumExtensions::NextEnum(Monster::Dragon), Monster::Bat);
    // Bat and Bat2 are one value: its position is the first one's.
    EXPECT_EQ(EnumExtensions::NextEnum(Monster::Bat2), Monster::Bat2);
    // Imp is at index 3 and the step lands on Bat2 at index 2, which equals Bat.
    EXPECT_EQ(EnumExtensions::PrevEnum(Monster::Imp), Monster::Bat);
    // 9 is no member. Stepping forward from it gives the first member and stepping back gives the
    // last.
    EXPECT_EQ(EnumExtensions::NextEnum(static_cast<Monster>(9)), Monster::Dragon);
    EXPECT_EQ(EnumExtensions::PrevEnum(static_cast<Monster>(9)), Monster::Ghost);
}

TEST(CollectionExtensionsTests, RoundToIntAndSaturatingCasts) {
    struct Case {
        float Value;
        int Expected;
    };
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values outside int stop at its
    // limits, and NaN becomes 0.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-0.5f, 0}, Case{1.49f, 1},
                          Case{1e20f, std::numeric_limits<int>::max()}, Case{-1e20f, std::numeric_limits<int>::min()},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        EXPECT_EQ(NumbersExtensions::RoundToInt(c.Value), c.Expected) << c.Value;
    }
    // This float is 2^31, one more than the largest int. Float cannot hold that largest int
    // exactly, so the limit needs care in any comparison. The negative value below fits exactly.
    EXPECT_EQ(SaturatingCast<int>(2147483648.0f), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturatingCast<int>(-2147483648.0f), std::numeric_limits<int>::min());
    EXPECT_EQ(SaturatingCast<int>(-7.9f), -7);
    EXPECT_EQ(SaturatingCast<int64_t>(1e30), std::numeric_limits<int64_t>::max());
    // 2^53 + 1 has no double of its own; the literal is already 2^53 before the cast sees it.
    EXPECT_EQ(SaturatingCast<int64_t>(9007199254740993.0), 9007199254740992LL);
}
