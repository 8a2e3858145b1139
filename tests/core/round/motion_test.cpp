// SPDX-License-Identifier: GPL-3.0-or-later
// The target's motion tick, pixel for pixel, with the generator's seed fixed so that the
// reversals are known: seed 0 draws no reversal at any difficulty, and the other seeds below
// were picked for the draws they make.
#include "core/base/errors.h"
#include "core/round/difficulty.h"
#include "core/round/motion.h"

#include <gtest/gtest.h>
#include <limits>

namespace zibrac {
namespace {

// Seeds and what their two draws give at difficulty 0 (n = 200).
constexpr uint32_t kNoReversal = 0; // draws 0 and 6
// Each tick takes two draws, the first for the horizontal axis and the second for the vertical,
// and an axis reverses on a draw of exactly 1. Here the first draw is 1 and the second 16, so the
// target turns sideways and keeps its vertical direction. A draw of 0 does not reverse, which is
// why seed 0 serves as the quiet one.
constexpr uint32_t kHorizontalReversal = 3167716868; // draws 1 and 16
constexpr uint32_t kVerticalReversal = 1208830055; // draws 147 and 1
constexpr uint32_t kBothReversals = 44698557; // draws 1 and 1

// Builds the state by hand instead of going through a round, so that a test can then overwrite one
// field and leave the rest consistent.
TargetMotion StartOfPlay(int32_t difficulty = 0)
{
    TargetMotion target;
    target.TargetLeft = 208;
    target.TargetTop = 112;
    // The limits are for the target's top left corner, so its own 42 pixels come off the play
    // area: 471 across and 295 down.
    target.MaxLeft = 513 - 42;
    target.MaxTop = 337 - 42;
    target.MovingRight = 1;
    target.MovingDown = 1;
    target.StepX = target.StepY = TargetStep(difficulty);
    return target;
}

// The source hands back the same number at every reseed, so the draws that follow a reseed are
// known in advance.
RandomGenerator FixedSeed(uint32_t seed)
{
    return RandomGenerator([seed] { return seed; });
}

// The first group is the state before the tick, the expect fields the state after it. Directions
// are raw integers, because a value other than 1 must survive a tick unchanged.
struct TickCase {
    const char* why;
    int32_t left, top, movingRight, movingDown, difficulty;
    uint32_t seed;
    int32_t expectLeft, expectTop, expectRight, expectDown;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is named by its
// reason instead of a dump of its bytes.
void PrintTo(const TickCase& c, std::ostream* out)
{
    *out << c.why;
}

class MotionTick : public testing::TestWithParam<TickCase> { };

TEST_P(MotionTick, MovesThenBouncesThenMaybeReverses)
{
    const TickCase& c = GetParam();
    SCOPED_TRACE(c.why);
    TargetMotion target = StartOfPlay(c.difficulty);
    // Place and directions come from the case, while the limits and the step stay those of
    // StartOfPlay.
    target.TargetLeft = c.left;
    target.TargetTop = c.top;
    target.MovingRight = c.movingRight;
    target.MovingDown = c.movingDown;
    RandomGenerator random = FixedSeed(c.seed);
    MoveTarget(target, c.difficulty, random);
    EXPECT_EQ(target.TargetLeft, c.expectLeft);
    EXPECT_EQ(target.TargetTop, c.expectTop);
    EXPECT_EQ(target.MovingRight, c.expectRight);
    EXPECT_EQ(target.MovingDown, c.expectDown);
}

// The edge cases sit on either side of each comparison. With a step of 3, 468 lands on 471 and
// turns, while 467 lands on 470 and goes on. The target is not clamped: at difficulty 4 the step
// is 11, so 466 becomes 477, 6 past the limit. In the last case the bounce sets the direction to 0
// and the draw of 1 flips it back to 1, so the reversal has to come after the bounce.
INSTANTIATE_TEST_SUITE_P(Ticks, MotionTick,
    testing::Values(
        TickCase { "one step right and down", 208, 112, 1, 1, 0, kNoReversal, 211, 115, 1, 1 },
        TickCase { "one step left and up", 208, 112, 0, 0, 0, kNoReversal, 205, 109, 0, 0 },
        TickCase { "any direction but 1 moves as 0 and is kept", 208, 112, 7, -1, 0, kNoReversal,
            205, 109, 7, -1 },
        TickCase {
            "reaching MaxLeft exactly turns", 468, 112, 1, 1, 0, kNoReversal, 471, 115, 0, 1 },
        TickCase {
            "one pixel short of MaxLeft goes on", 467, 112, 1, 1, 0, kNoReversal, 470, 115, 1, 1 },
        TickCase { "past MaxLeft turns, standing past the edge", 469, 112, 1, 1, 0, kNoReversal,
            472, 115, 0, 1 },
        TickCase { "reaching 0 exactly turns", 3, 112, 0, 1, 0, kNoReversal, 0, 115, 1, 1 },
        TickCase { "one pixel short of 0 goes on", 4, 112, 0, 1, 0, kNoReversal, 1, 115, 0, 1 },
        TickCase { "past 0 turns", 2, 112, 0, 1, 0, kNoReversal, -1, 115, 1, 1 },
        TickCase {
            "reaching MaxTop exactly turns", 208, 292, 1, 1, 0, kNoReversal, 211, 295, 1, 0 },
        TickCase {
            "one pixel short of MaxTop goes on", 208, 291, 1, 1, 0, kNoReversal, 211, 294, 1, 1 },
        TickCase { "reaching the top exactly turns", 208, 3, 1, 0, 0, kNoReversal, 211, 0, 1, 1 },
        TickCase {
            "one pixel short of the top goes on", 208, 4, 1, 0, 0, kNoReversal, 211, 1, 1, 0 },
        TickCase { "a corner turns both axes", 468, 292, 1, 1, 0, kNoReversal, 471, 295, 0, 0 },
        TickCase { "difficulty 4 stands 6 pixels past the edge", 466, 112, 1, 1, 4, kNoReversal,
            477, 123, 0, 1 },
        TickCase { "a reversal turns the horizontal axis", 208, 112, 1, 1, 0, kHorizontalReversal,
            211, 115, 0, 1 },
        TickCase { "a reversal turns the vertical axis", 208, 112, 1, 1, 0, kVerticalReversal, 211,
            115, 1, 0 },
        TickCase { "both axes can reverse in one tick", 208, 112, 1, 1, 0, kBothReversals, 211, 115,
            0, 0 },
        TickCase { "a reversal undoes that tick's bounce", 468, 112, 1, 1, 0, kHorizontalReversal,
            471, 115, 1, 1 }));

// From 208 in steps of 3 the left never lands on 471: it reads 469 after 87 ticks and 472 after
// 88. The top does land on its limit, since 112 + 61 × 3 = 295.
TEST(MotionTick, FromTheStartTheLeftTurnsAt472AndTheTopAt295)
{
    TargetMotion target = StartOfPlay();
    RandomGenerator random = FixedSeed(kNoReversal);
    MoveTarget(target, 0, random);
    EXPECT_EQ(target.TargetLeft, 211);
    MoveTarget(target, 0, random);
    EXPECT_EQ(target.TargetLeft, 214);

    // Zero means that the axis has not turned yet; the first turns happen far from 0, so the two
    // cannot be confused.
    int32_t turnedLeftAt = 0, turnedTopAt = 0;
    for (int tick = 0; tick < 200 && (turnedLeftAt == 0 || turnedTopAt == 0); ++tick) {
        MoveTarget(target, 0, random);
        if (target.MovingRight == 0 && turnedLeftAt == 0)
            turnedLeftAt = target.TargetLeft;
        if (target.MovingDown == 0 && turnedTopAt == 0)
            turnedTopAt = target.TargetTop;
        // Both axes always move by the same step: a 45-degree path.
        EXPECT_EQ(std::abs(target.TargetLeft - 208) % 3, std::abs(target.TargetTop - 112) % 3);
    }
    EXPECT_EQ(turnedLeftAt, 472);
    EXPECT_EQ(turnedTopAt, 295);
}

// The overshoot lasts a single tick: 466 + 11 = 477 turns the target, and 477 - 11 = 466 is inside
// the limit again.
TEST(MotionTick, AtDifficulty4TheTargetIsBackOnTheNextTick)
{
    TargetMotion target = StartOfPlay(4);
    target.TargetLeft = 466;
    RandomGenerator random = FixedSeed(kNoReversal);
    MoveTarget(target, 4, random);
    EXPECT_EQ(target.TargetLeft, 477);
    MoveTarget(target, 4, random);
    EXPECT_EQ(target.TargetLeft, 466);
}

// The table follows two straight lines: the step is 3 + 2 × difficulty and the odds are 200 - 15 ×
// difficulty, so difficulty 3 gives 9 and 155.
struct DifficultyCase {
    int32_t difficulty, step, odds;
};

class Difficulties : public testing::TestWithParam<DifficultyCase> { };

TEST_P(Difficulties, SetTheStepAndTheReversalOdds)
{
    const DifficultyCase& c = GetParam();
    EXPECT_EQ(TargetStep(c.difficulty), c.step);
    EXPECT_EQ(ReversalOdds(c.difficulty), c.odds);
}

INSTANTIATE_TEST_SUITE_P(Table, Difficulties,
    testing::Values(DifficultyCase { 0, 3, 200 }, DifficultyCase { 1, 5, 185 },
        DifficultyCase { 2, 7, 170 }, DifficultyCase { 3, 9, 155 }, DifficultyCase { 4, 11, 140 }));

TEST(MotionTick, ReversalDrawsUseTheDifficultysOdds)
{
    // At difficulty 4 (n = 140) the draw of 1 needs a seed of at least 2^32 / 140: the seed
    // that reverses at difficulty 0 must not at difficulty 4 unless the odds are used.
    constexpr uint32_t kReversesAt140 = 3390903565; // draws 1 and 53 with n = 140
    TargetMotion target = StartOfPlay(4);
    RandomGenerator random = FixedSeed(kReversesAt140);
    MoveTarget(target, 4, random);
    // The first draw, 1, turns the horizontal axis; the second, 53, leaves the vertical one alone.
    // No edge is near 208, 112, so no bounce takes part.
    EXPECT_EQ(target.MovingRight, 0);
    EXPECT_EQ(target.MovingDown, 1);
}

TEST(MotionTick, CoordinateOverflowStopsTheTickWithTheOverflowError)
{
    TargetMotion target = StartOfPlay();
    target.TargetLeft = std::numeric_limits<int32_t>::max();
    RandomGenerator random = FixedSeed(kNoReversal);
    // Adding the step of 3 to the largest 32-bit value must raise the error instead of wrapping to
    // a negative left.
    EXPECT_THROW(MoveTarget(target, 0, random), GameError);
    EXPECT_EQ(target.TargetTop, 112); // the tick stopped before the vertical move
}

} // namespace
} // namespace zibrac
