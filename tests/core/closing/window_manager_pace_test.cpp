// SPDX-License-Identifier: GPL-3.0-or-later
// How long the closing shrink waits for each change, from what the window manager did with
// the changes before it: deaf from the start, prompt, slow, slower and slower, deaf halfway.
#include "core/closing/window_manager_pace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zibrac {
namespace {

using std::chrono::milliseconds;

// What the window manager did with one change: applied it this many ms after it was asked,
// or let a wait of this many ms end without it.
struct Answer {
    bool applied;
    long long ms;
};
constexpr Answer Applied(long long ms)
{
    return { true, ms };
}
constexpr Answer Unapplied(long long ms)
{
    return { false, ms };
}

struct PaceCase {
    const char* name;
    std::vector<Answer> answers;
    std::vector<int> waits; // the wait before the first change, then after each answer
};

void PrintTo(const PaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class WindowManagerPaceTest : public ::testing::TestWithParam<PaceCase> { };

TEST_P(WindowManagerPaceTest, WaitsForEachChangeAsTheEarlierOnesTell)
{
    const PaceCase& c = GetParam();
    ASSERT_EQ(c.waits.size(), c.answers.size() + 1);
    WindowManagerPace pace;
    std::vector<int> waits { int(pace.NextWait().count()) };
    for (const Answer answer : c.answers) {
        if (answer.applied)
            pace.Applied(milliseconds(answer.ms));
        else
            pace.NotApplied(milliseconds(answer.ms));
        waits.push_back(int(pace.NextWait().count()));
    }
    EXPECT_EQ(waits, c.waits);
}

INSTANTIATE_TEST_SUITE_P(Answers, WindowManagerPaceTest,
    ::testing::Values(
        // Nothing applied in 150 ms: not waited for again.
        PaceCase { "deaf from the start", { Unapplied(150) }, { 150, 0 } },
        // A prompt one gets a tenth of a second for each change, whatever it did before.
        PaceCase { "prompt", { Applied(0), Applied(2), Applied(24), Applied(1) },
            { 150, 100, 100, 100, 100 } },
        // Four times its slowest answer so far: the pace is kept, never lowered.
        PaceCase { "slow", { Applied(30), Applied(80), Applied(20), Applied(90) },
            { 150, 120, 320, 320, 360 } },
        // At most a second, however slow.
        PaceCase { "slower and slower", { Applied(100), Applied(249), Applied(250), Applied(1000) },
            { 150, 400, 996, 1000, 1000 } },
        // Nor any longer, nor overflowing, for a time the window system got wrong.
        PaceCase { "beyond all bounds", { Applied(1'000'000'000'000'000) }, { 150, 1000 } },
        // A slow first change makes a window manager that is heard, not a deaf one.
        PaceCase { "slow at first", { Applied(149), Applied(10) }, { 150, 596, 596 } },
        // A change applied after a wait for the one before ran out ends a stall of both; the
        // change after it is timed alone.
        PaceCase { "stalled", { Applied(2), Unapplied(100), Applied(30), Applied(40) },
            { 150, 100, 100, 520, 520 } },
        // One change unapplied is a stall; two in a row, deafness.
        PaceCase { "deaf halfway", { Applied(5), Applied(5), Unapplied(100), Unapplied(100) },
            { 150, 100, 100, 100, 0 } },
        PaceCase { "deaf halfway at a slow pace", { Applied(140), Unapplied(560), Unapplied(560) },
            { 150, 560, 560, 0 } },
        // An applied change in between starts the count again.
        PaceCase { "unapplied now and then",
            { Applied(5), Unapplied(100), Applied(7), Unapplied(428), Applied(40),
                Unapplied(1000) },
            { 150, 100, 100, 428, 428, 1000, 1000 } }),
    [](const ::testing::TestParamInfo<PaceCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            c = (c == ' ') ? '_' : c;
        return name;
    });

TEST(WindowManagerPace, ADeafOneStaysDeafWhateverFollows)
{
    WindowManagerPace pace;
    pace.NotApplied(milliseconds(150));
    pace.NotApplied(milliseconds(150));
    EXPECT_EQ(pace.NextWait(), milliseconds(0));
    WindowManagerPace halfway;
    halfway.Applied(milliseconds(3));
    halfway.NotApplied(milliseconds(100));
    halfway.NotApplied(milliseconds(100));
    halfway.NotApplied(milliseconds(100));
    EXPECT_EQ(halfway.NextWait(), milliseconds(0));
}

} // namespace
} // namespace zibrac
