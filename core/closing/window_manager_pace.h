// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace zibrac {

// How long the closing shrink waits for the window manager to apply its next change, told
// from what that window manager did with the earlier changes of the same shrink. A change
// sent before the last one is applied piles up behind it, and a window manager that finds
// several waiting may apply only the last: every size in between is lost. So a window
// manager that has shown it applies the changes is waited for at its own pace, however
// slow; one that has applied none is deaf, and keeps the player waiting a moment only.
class WindowManagerPace {
public:
    // Until a change is applied, the first is waited for this long: far longer than any
    // window manager takes for one change on an idle machine.
    static constexpr std::chrono::milliseconds kDeafAfter { 150 };
    // Once changes are applied, each is waited for this many times as long as the window
    // manager has ever taken to answer, within these bounds: a loaded machine may stall it
    // now and then, well beyond its usual pace. Its answer to a change that came after a
    // wait ran out counts from the start of that wait: a stall it took, not a quick change.
    static constexpr int kPaceMultiple = 4;
    static constexpr std::chrono::milliseconds kLeastWait { 100 };
    static constexpr std::chrono::milliseconds kMostWait { 1000 };
    // One that then lets this many changes in a row go unapplied has turned deaf.
    static constexpr int kUnappliedInARowWhenDeaf = 2;

    // How long to wait for the change just asked for; zero: not at all.
    std::chrono::milliseconds NextWait() const;
    // The window manager applied the change waited for, this long after it was asked.
    void Applied(std::chrono::milliseconds took);
    // The wait ended, after this long, before the change was applied.
    void NotApplied(std::chrono::milliseconds waited);

private:
    bool heard_ = false;
    bool deaf_ = false;
    std::chrono::milliseconds slowest_ { 0 };
    std::chrono::milliseconds unansweredFor_ { 0 };
    int unappliedInARow_ = 0;
};

} // namespace zibrac
