// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/closing/shrink_animation.h"

#include <algorithm>

namespace zibrac {

// Computes the whole closing sequence in advance: each step names the one field changed and
// carries the complete frame after that change, so order matters.
std::vector<ShrinkStep> ShrinkAnimation(
    FrameGeometry start, int32_t minimumWidth, int32_t minimumHeight)
{
    std::vector<ShrinkStep> steps;
    steps.reserve(kShrinkRepeats * 4);
    FrameGeometry frame = start;
    for (int repeat = 0; repeat < kShrinkRepeats; ++repeat) {
        frame.Top += 5;
        steps.push_back({ FrameChange::Top, frame });
        // Stops at the minimum: 105 with a minimum of 100 gives 100, and later repeats still
        // record a step.
        frame.Height = std::max(frame.Height - 10, minimumHeight);
        steps.push_back({ FrameChange::Height, frame });
        frame.Width = std::max(frame.Width - 12, minimumWidth);
        steps.push_back({ FrameChange::Width, frame });
        frame.Left += 6;
        steps.push_back({ FrameChange::Left, frame });
    }
    return steps;
}

} // namespace zibrac
