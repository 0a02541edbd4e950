/*
 * Pins the random generators to fixed outputs and checks the bounds of their ranges. Pcg32 and
 * SeededRandom keep their state in each object, while Random has one shared state, so its sequence
 * tests call InitState first.
 */
#include "engine/random/Pcg32.h"
#include "engine/random/Random.h"
#include "engine/random/SeededRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace Engine {
namespace {

TEST(Pcg32, MatchesTheReferenceSequence) {
    // The published first outputs of PCG32 seeded with state 42, stream 54.
    Pcg32 generator(42, 54);
    const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (uint32_t value : expected) EXPECT_EQ(generator.NextUInt(), value);
}

TEST(SeededRandom, FirstValuesOfASeedAreFixed) {
    SeededRandom a(42);
    for (int value : {82, 66, 54, 81, 34}) EXPECT_EQ(a.Next(100), value);
    // A fresh generator is needed, since the draws above have advanced `a`. The first double times
    // 100 would give 44, not 82, so Next(100) is not a scaled NextDouble.
    EXPECT_DOUBLE_EQ(SeededRandom(42).NextDouble(), 0.4421448054629368);
    SeededRandom b(12345);
    for (int value : {103855419, 380381740, 987639168}) EXPECT_EQ(b.Next(), value);
    SeededRandom negative(-1);
    for (int value : {4, 0, 3, 9, 8}) EXPECT_EQ(negative.Next(10), value);
}

TEST(SeededRandom, RangesAndBounds) {
    SeededRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        int n = random.Next(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        seen.insert(n);
    }
    // The values -3 to 3 make seven; the upper bound 4 is excluded. With 2000 draws, missing one
    // by chance is practically impossible.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(5, 5), 5);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
    EXPECT_THROW(random.Next(3, 2), std::out_of_range);
    // The full int range does not overflow.
    int wide = random.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(SeededRandom, ClockSeededGeneratorsDiffer) {
    SeededRandom a, b;
    // The two are built back to back, so the seeds must differ even if the clock has hardly moved.
    EXPECT_NE(a.Seed(), b.Seed());
}

TEST(Random, InitStateMakesTheSequenceReproducible) {
    Random::InitState(99);
    float first[5];
    for (float& f : first) f = Random::Range(-2.0f, 3.0f);
    Random::InitState(99);
    for (float f : first) EXPECT_EQ(Random::Range(-2.0f, 3.0f), f);

    // The state is saved before the draw, so restoring it replays that same draw.
    auto saved = Random::GetState();
    int next = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000), next);
}

TEST(Random, RangesStayInside) {
    Random::InitState(1);
    std::set<int> ints;
    for (int i = 0; i < 5000; ++i) {
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        // Float bounds may come in reversed order, and both ends are allowed, unlike the exclusive
        // upper bound for ints.
        float reversed = Random::Range(2.5f, 1.5f);
        ASSERT_GE(reversed, 1.5f);
        ASSERT_LE(reversed, 2.5f);
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        int n = Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        ints.insert(n);
    }
    EXPECT_EQ(ints.size(), 3u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, UnitMappingReachesBothEnds) {
    EXPECT_EQ(Random::InclusiveUnit(0u), 0.0f);
    EXPECT_EQ(Random::InclusiveUnit(0xFFFFFFFFu), 1.0f);
    // The expected values fit taking the top 24 bits and dividing by 2^24 - 1: 0xFFFFFEFF >> 8 is
    // 16777214, one step below 1. Dividing by 2^24 would never reach 1.
    EXPECT_EQ(Random::InclusiveUnit(0xFFFFFEFFu), 16777214.0f / 16777215.0f);
}

} // namespace
} // namespace Engine
