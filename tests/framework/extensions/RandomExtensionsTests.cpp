/*
 * Tests the helpers that depend on random numbers. Where a seed is given, results are compared
 * exactly, either with a second generator or with a repeated call; the coin flips take no seed and
 * are checked with wide statistical bounds. Empty lists and single items cover the cases where
 * there is little or nothing to choose from.
 */
#include "framework/extensions/ArrayExtension.h"
#include "framework/extensions/CorvaneMath.h"
#include "framework/extensions/ListExtensions.h"
#include "framework/extensions/RandomExtensions.h"

#include "engine/random/Random.h"
#include "engine/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <stdexcept>
#include <vector>

using Corvane::Basics::Extensions::ArrayExtension;
using Corvane::Basics::Extensions::ListExtensions;
using Corvane::Extensions::RandomExtensions;

TEST(RandomExtensionsTests, NextFloatFollowsTheGenerator) {
    Engine::SeededRandom a(11);
    // Both generators start from the same seed, so b replays the draws of a. This holds while each
    // NextFloat call takes exactly one NextDouble; an extra draw would put the second comparison
    // out of step.
    Engine::SeededRandom b(11);
    EXPECT_EQ(RandomExtensions::NextFloat(a), static_cast<float>(b.NextDouble()));
    const float expected = 4.0f * static_cast<float>(b.NextDouble()) + 2.0f;
    EXPECT_EQ(RandomExtensions::NextFloat(a, 2.0f, 6.0f), expected);
}

TEST(RandomExtensionsTests, NextIntReachesBothEndsAtHalfTheInnerRate) {
    Engine::SeededRandom random(2024);
    std::map<int, int> counts;
    constexpr int draws = 40000;
    for (int i = 0; i < draws; ++i) counts[RandomExtensions::NextInt(random, 0, 2)]++;
    // The size must be checked before the reads below, because operator[] on a map inserts a
    // missing key. Exactly three keys also rules out values outside 0 to 2.
    EXPECT_EQ(counts.size(), 3u);
    // The shares fit rounding a uniform value between 0 and 2: each end gets an interval of width
    // 0.5 and the middle one of width 1, so 1/4, 1/2 and 1/4.
    EXPECT_NEAR(counts[0] / static_cast<double>(draws), 0.25, 0.02);
    EXPECT_NEAR(counts[1] / static_cast<double>(draws), 0.5, 0.02);
    EXPECT_NEAR(counts[2] / static_cast<double>(draws), 0.25, 0.02);
    EXPECT_EQ(RandomExtensions::NextInt(random, 5, 5), 5);
}

TEST(RandomExtensionsTests, GetRandomWithASeedRepeats) {
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    const int first = ListExtensions::GetRandom(list, 42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ListExtensions::GetRandom(list, 42), first);
    // The list and array helpers must pick the same item for the same seed.
    EXPECT_EQ(ArrayExtension::GetRandom(list, 42), first);

    // Seed 0 seeds from the clock: over a handful of draws several different items come out.
    std::set<int> seen;
    for (int i = 0; i < 20; ++i) seen.insert(ListExtensions::GetRandom(list));
    EXPECT_GT(seen.size(), 1u);

    const std::vector<int> empty;
    EXPECT_THROW(ListExtensions::GetRandom(empty, 1), std::out_of_range);
    EXPECT_THROW(ArrayExtension::GetRandom(empty, 1), std::out_of_range);
    EXPECT_EQ(ListExtensions::SafeGetRandom(empty, -1), -1);
    EXPECT_EQ(ListExtensions::SafeGetRandom(static_cast<const std::vector<int>*>(nullptr), -1), -1);
    EXPECT_EQ(ArrayExtension::SafeGetRandom(std::vector<int>{8}, -1), 8);
}

TEST(RandomExtensionsTests, ShuffleIsAPermutationThatRepeatsWithTheSeed) {
    std::vector<int> a(20);
    std::iota(a.begin(), a.end(), 0);
    std::vector<int> b = a;
    // The shuffle works in place and returns the list it was given, so calls can be chained.
    EXPECT_EQ(&ListExtensions::Shuffle(a, 7), &a);
    ListExtensions::Shuffle(b, 7);
    EXPECT_EQ(a, b);
    // Twenty distinct values among twenty elements mean that none was duplicated.
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 20u);
    std::vector<int> sorted(20);
    std::iota(sorted.begin(), sorted.end(), 0);
    EXPECT_NE(a, sorted);

    std::vector<int> none;
    ListExtensions::Shuffle(none, 3);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{9};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(RandomExtensionsTests, CoinFlips) {
    int positive = 0;
    int trues = 0;
    for (int i = 0; i < 2000; ++i) {
        const float value = Corvane::Utils::CorvaneMath::RandomNegative(3.0f);
        EXPECT_TRUE(value == 3.0f || value == -3.0f);
        positive += value > 0 ? 1 : 0;
        trues += Corvane::Utils::CorvaneMath::RandomBoolean() ? 1 : 0;
    }
    // For 2000 fair flips the standard deviation is about 22, so a margin of 150 makes a chance
    // failure very unlikely.
    EXPECT_NEAR(positive, 1000, 150);
    EXPECT_NEAR(trues, 1000, 150);
}
