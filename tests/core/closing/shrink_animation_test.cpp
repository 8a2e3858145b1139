// SPDX-License-Identifier: GPL-3.0-or-later
// The closing animation's geometry: the steps the main window's frame goes through as it
// shrinks towards its centre.
#include "core/closing/shrink_animation.h"

#include <gtest/gtest.h>

namespace zibrac {
namespace {

TEST(ShrinkAnimation, IsFiftyOneStepsOfFourChangesInOrder)
{
    const FrameGeometry start { 100, 50, 710, 530 };
    const auto steps = ShrinkAnimation(start, 8, 30);
    ASSERT_EQ(steps.size(), 204u);
    const FrameChange order[]
        = { FrameChange::Top, FrameChange::Height, FrameChange::Width, FrameChange::Left };
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].Change, order[i % 4]) << "change " << i;
    EXPECT_EQ(steps[0].After, (FrameGeometry { 100, 55, 710, 530 }));
    EXPECT_EQ(steps[1].After, (FrameGeometry { 100, 55, 710, 520 }));
    EXPECT_EQ(steps[2].After, (FrameGeometry { 100, 55, 698, 520 }));
    EXPECT_EQ(steps[3].After, (FrameGeometry { 106, 55, 698, 520 }));
}

TEST(ShrinkAnimation, ShrinksTowardsItsCentre)
{
    const FrameGeometry start { 100, 50, 710, 530 };
    const FrameGeometry end = ShrinkAnimation(start, 0, 0).back().After;
    EXPECT_EQ(end, (FrameGeometry { 406, 305, 98, 20 }));
    EXPECT_EQ(end.Left + end.Width / 2, start.Left + start.Width / 2);
    EXPECT_EQ(end.Top + end.Height / 2, start.Top + start.Height / 2);
}

TEST(ShrinkAnimation, StepsGoOnFromTheSizeTheMinimumKept)
{
    // The height reaches its minimum of 30 at the 50th step (530 − 50 × 10) and keeps it at
    // the 51st; the width keeps shrinking.
    const auto steps = ShrinkAnimation({ 100, 50, 710, 530 }, 8, 30);
    EXPECT_EQ(steps[4 * 48 + 1].After.Height, 40);
    EXPECT_EQ(steps[4 * 49 + 1].After.Height, 30);
    EXPECT_EQ(steps[4 * 50 + 1].After.Height, 30);
    EXPECT_EQ(steps.back().After, (FrameGeometry { 406, 305, 98, 30 }));
}

} // namespace
} // namespace zibrac
