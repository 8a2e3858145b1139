// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/closing/window_manager_pace.h"

#include <algorithm>

namespace zibrac {

std::chrono::milliseconds WindowManagerPace::NextWait() const
{
    if (deaf_)
        return std::chrono::milliseconds(0);
    if (!heard_)
        return kDeafAfter;
    // Compared before it is multiplied: a pace reported beyond the bound cannot overflow.
    if (slowest_ >= kMostWait / kPaceMultiple)
        return kMostWait;
    return std::max(kLeastWait, slowest_ * kPaceMultiple);
}

void WindowManagerPace::Applied(std::chrono::milliseconds took)
{
    heard_ = true;
    slowest_ = std::max(slowest_, unansweredFor_ + took);
    unansweredFor_ = std::chrono::milliseconds(0);
    unappliedInARow_ = 0;
}

void WindowManagerPace::NotApplied(std::chrono::milliseconds waited)
{
    unansweredFor_ += waited;
    ++unappliedInARow_;
    if (!heard_ || unappliedInARow_ >= kUnappliedInARowWhenDeaf)
        deaf_ = true;
}

} // namespace zibrac
