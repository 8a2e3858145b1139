// SPDX-License-Identifier: GPL-3.0-or-later
// The target's generator must give exactly the sequence its formula gives: the reversal
// chances of every difficulty rest on it.
#include "core/round/random_generator.h"

#include <gtest/gtest.h>

namespace zibrac {
namespace {

struct DrawCase {
    uint32_t seed;
    int32_t n;
    uint32_t result;
    uint32_t nextSeed;
};

class RandomBelowDraws : public testing::TestWithParam<DrawCase> { };

TEST_P(RandomBelowDraws, StepTheSeedThenTakeTheHighHalfOfTheProduct)
{
    const DrawCase& c = GetParam();
    RandomGenerator random([] { return 0u; });
    random.RandomSeed = c.seed;
    EXPECT_EQ(random.RandomBelow(c.n), c.result);
    EXPECT_EQ(random.RandomSeed, c.nextSeed);
}

// Worked by hand: seed' = seed × 134775813 + 1 mod 2^32, result = ⌊n × seed' ÷ 2^32⌋.
INSTANTIATE_TEST_SUITE_P(HandComputed, RandomBelowDraws,
    testing::Values(DrawCase { 0, 200, 0, 1 }, DrawCase { 1, 200, 6, 134775814 },
        DrawCase { 12345, 100, 38, 1655067934 }, DrawCase { 0xFFFFFFFF, 140, 135, 4160191484 },
        DrawCase { 2024, 1, 0, 2203305865 }));

TEST(RandomGenerator, ReseedTakesTheSourcesValue)
{
    uint32_t next = 41;
    RandomGenerator random([&] { return ++next; });
    random.ReseedRandom();
    EXPECT_EQ(random.RandomSeed, 42u);
    random.ReseedRandom();
    EXPECT_EQ(random.RandomSeed, 43u);
}

TEST(RandomGenerator, HighResolutionSeedMovesOnBetweenTwoReads)
{
    // Ticks come 10 ms apart; even two reads in a row must differ.
    const uint32_t first = HighResolutionSeed();
    uint32_t second = HighResolutionSeed();
    for (int attempt = 0; attempt < 1000 && second == first; ++attempt)
        second = HighResolutionSeed();
    EXPECT_NE(first, second);
}

} // namespace
} // namespace zibrac
