// SPDX-License-Identifier: GPL-3.0-or-later
// The round as the main window drives it: one transition per event, and the texts that come
// back. The play area is the one of the main window: 513 × 337 with a 42-pixel target that
// stands at 208, 112.
#include "core/base/errors.h"
#include "core/round/round.h"
#include "support/report_cases.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace zibrac {
namespace {

// Play width and height, target width and height, then the target's left and top. The limits that
// follow from it are 513 - 42 = 471 and 337 - 42 = 295, and the expected positions below count
// from 208, 112.
constexpr PlayArea kPlayArea { 513, 337, 42, 42, 208, 112 };
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// A label the step did not reach, as the tests write it.
constexpr const char* kUnreached = "(unreached)";

// Keeps two outcomes apart: an empty string is a label that was deliberately emptied, while no
// value at all means that the step left the label alone.
std::string Shown(const LabelText& text)
{
    return text ? *text : kUnreached;
}

// The order of this list is the order of the expected texts in ReportCase; the two must change
// together.
std::vector<std::string> Shown(const RoundReport& report)
{
    return { Shown(report.Shots), Shown(report.Hits), Shown(report.Duration), Shown(report.Success),
        Shown(report.Score), Shown(report.Rate), Shown(report.Award) };
}

// The live texts come in another order than the report's: success, score and rate first, then the
// two counts.
std::vector<std::string> Shown(const LiveReadOut& live)
{
    return { Shown(live.Success), Shown(live.Score), Shown(live.Rate), Shown(live.Shots),
        Shown(live.Hits) };
}

std::string FailureOf(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const GameError& error) {
        return error.what();
    }
    return "";
}

RandomGenerator NoReversal()
{
    return RandomGenerator([] { return 0u; }); // seed 0 draws no reversal
}

// A round as the player plays it: the hits first, then the misses, then the clock's ticks.
void Play(Round& round, int32_t shots, int32_t hits, int32_t seconds)
{
    // Play starts the round but does not stop it, so the caller can still tick, activate or stop.
    round.Start();
    for (int32_t i = 0; i < hits; ++i)
        round.Hit();
    // A hit already counts as a shot, so the misses start from the number of hits: 7 shots with 4
    // hits are 4 calls of Hit and 3 of Shot. The hits must not exceed the shots.
    for (int32_t i = hits; i < shots; ++i)
        round.Shot();
    // The result of ClockTick is dropped, so a test that needs the time-out makes that last tick
    // itself.
    for (int32_t i = 0; i < seconds; ++i)
        round.ClockTick();
}

Round Activated()
{
    Round round;
    round.ResetForActivation(kPlayArea);
    return round;
}

// The report's texts and its award, as Shown(report) has them.
std::vector<std::string> Expected(const test_support::ReportCase& c)
{
    std::vector<std::string> expected(c.report.begin(), c.report.end());
    expected.push_back(c.award ? c.award : kUnreached);
    return expected;
}

class Report : public testing::TestWithParam<test_support::ReportCase> { };

TEST_P(Report, ShowsTheRoundsFiguresAndAwardsAQualifyingRound)
{
    const test_support::ReportCase& c = GetParam();
    Round round = Activated();
    round.SetDifficulty(c.difficulty);
    Play(round, c.shots, c.hits, c.seconds);
    const RoundReport report = round.Stop();
    EXPECT_EQ(Shown(report), Expected(c));
    EXPECT_EQ(FailureOf(report.Failure), "");
    EXPECT_FALSE(round.Running());
}

INSTANTIATE_TEST_SUITE_P(Rounds, Report, testing::ValuesIn(test_support::kReportCases));

TEST(Report, AtProgramStartShowsNothingPlayed)
{
    Round round = Activated();
    // Stop is accepted though no round was started. With no shot the success reads 100 %, and with
    // the clock at 0 the score and the rate are emptied.
    EXPECT_EQ(Shown(round.Stop()),
        (std::vector<std::string> { "Tirs : 0", "Gagnés : 0", "Temps : 0 secondes",
            "Réussite : 100%", "", "", kUnreached }));
}

// Two difficulties are in play: the one set before the round, which must decide, and the one set
// between two reports, which must change nothing.
struct PlayedDifficultyCase {
    const char* why;
    int32_t atStart;
    bool activationDuringTheRound;
    int32_t afterTheRound;
    const char* score;
    const char* award;
};

class PlayedDifficulty : public testing::TestWithParam<PlayedDifficultyCase> { };

// The report belongs to the round played: asked again, it never reveals another level's code.
TEST_P(PlayedDifficulty, DecidesTheScoreAndTheCodeOfEveryReportOfTheRound)
{
    const PlayedDifficultyCase& c = GetParam();
    SCOPED_TRACE(c.why);
    Round round = Activated();
    round.SetDifficulty(c.atStart);
    // These figures qualify at each difficulty: 60 × 40 × 200 ÷ 15 = 32000 points at difficulty 0,
    // and four times that, 128000, at difficulty 3.
    Play(round, 40, 24, 15);
    if (c.activationDuringTheRound)
        round.ResetForActivation(kPlayArea);
    // The first pass ends the round; the second asks for the report again after the difficulty has
    // moved, and both must give the same score and code.
    for (int stop = 0; stop < 2; ++stop) {
        const RoundReport report = round.Stop();
        EXPECT_EQ(Shown(report.Score), c.score);
        EXPECT_EQ(Shown(report.Award), c.award);
        round.SetDifficulty(c.afterTheRound);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, PlayedDifficulty,
    testing::Values(PlayedDifficultyCase { "moving the track bar up after the round", 0, false, 4,
                        "Score : 32000 points", "Code : 'Lune grise'" },
        PlayedDifficultyCase { "moving it down after the round", 3, false, 0,
            "Score : 128000 points", "Code : 'le vent'" },
        PlayedDifficultyCase { "an activation during the round leaves it at its difficulty", 3,
            true, 2, "Score : 128000 points", "Code : 'le vent'" }));

TEST(PlayedDifficulty, IsTheOneSetWhenTheNextRoundStarts)
{
    Round round = Activated();
    Play(round, 40, 24, 15);
    round.Stop();
    // Set between the two rounds, so the second Start takes it up and the award moves from the
    // code of difficulty 0 to that of difficulty 2.
    round.SetDifficulty(2);
    Play(round, 40, 24, 15);
    EXPECT_EQ(Shown(round.Stop().Award), "Code : 'sur mer'");
}

TEST(Clock, ShowsFortySecondsThenEndsTheRoundOnItsFortyFirstTick)
{
    Round round = Activated();
    round.Start();
    for (int32_t tick = 1; tick <= 40; ++tick) {
        EXPECT_FALSE(round.ClockTick()) << "tick " << tick;
        EXPECT_EQ(round.ElapsedSeconds(), tick);
    }
    // The tick that ends the round is not counted as a second: it returns true and the elapsed
    // time stays at 40.
    EXPECT_TRUE(round.ClockTick());
    EXPECT_EQ(round.ElapsedSeconds(), 40);
}

TEST(Start, CountsFromNothingAndLeavesTheTargetWhereItIs)
{
    Round round = Activated();
    round.SetDifficulty(2);
    Play(round, 7, 4, 10);
    RandomGenerator random = NoReversal();
    // Moves the target by 7 on both axes, to 215, 119; had it stayed at 208, 112, the test could
    // not tell keeping the place from resetting it.
    round.MotionTick(random);
    round.Stop();
    // Taken by value, because Start acts on the same round and a reference would compare the
    // motion with itself.
    const TargetMotion before = round.Motion();
    round.Start();
    EXPECT_EQ(round.ShotCount(), 0);
    EXPECT_EQ(round.HitCount(), 0);
    EXPECT_EQ(round.ElapsedSeconds(), 0);
    // A started round without shots reads 0 % here, whereas the report of a round without shots
    // reads 100 %.
    EXPECT_EQ(round.SuccessPercent(), 0);
    EXPECT_EQ(round.Difficulty(), 2);
    EXPECT_TRUE(round.Running());
    EXPECT_EQ(round.Motion().TargetLeft, before.TargetLeft);
    EXPECT_EQ(round.Motion().TargetTop, before.TargetTop);
    EXPECT_EQ(round.Motion().MovingRight, before.MovingRight);
    EXPECT_EQ(round.Motion().StepX, 7);
}

// Between rounds the play area ignores the mouse; the round itself counts nothing then
// either, whatever reaches it: before the first round, after "Stop", after the time-out.
TEST(Phases, NoPressCountsBetweenRounds)
{
    Round round = Activated();
    EXPECT_EQ(round.Phase(), RoundPhase::Idle);
    round.Shot();
    round.Hit();
    EXPECT_EQ(round.ShotCount(), 0);
    EXPECT_EQ(round.HitCount(), 0);

    // The same calls count once the round runs, and their totals then stay readable after Stop.
    Play(round, 5, 2, 3);
    EXPECT_EQ(round.Phase(), RoundPhase::Running);
    round.Stop();
    EXPECT_EQ(round.Phase(), RoundPhase::Idle);
    round.Shot();
    round.Hit();
    EXPECT_EQ(round.ShotCount(), 5);
    EXPECT_EQ(round.HitCount(), 2);

    // Play brings the clock to the last second it shows, so the single tick after it is the
    // time-out.
    Play(round, 1, 1, kRoundSeconds);
    ASSERT_TRUE(round.ClockTick()); // the time-out
    round.Stop();
    round.Hit();
    // Index 0 is the shots text; the hit made after Stop must not have turned it into 2.
    EXPECT_EQ(Shown(round.Stop())[0], "Tirs : 1");
}

TEST(Activation, BetweenRoundsSetsTheLimitsThePlaceAndTheEasyStepAndKeepsTheCounts)
{
    Round round = Activated();
    round.SetDifficulty(4);
    Play(round, 5, 2, 3);
    round.Stop();
    // The place given, 100, 50, differs from the one Activated used, so the target must really
    // have been put there anew. The difficulty of 4 likewise has to fall back to 0 and its step
    // from 11 to 3.
    EXPECT_EQ(
        round.ResetForActivation({ 513, 337, 42, 42, 100, 50 }), Round::Activation::TargetAtRest);
    const TargetMotion& motion = round.Motion();
    EXPECT_EQ(motion.MaxLeft, 471);
    EXPECT_EQ(motion.MaxTop, 295);
    EXPECT_EQ(motion.TargetLeft, 100);
    EXPECT_EQ(motion.TargetTop, 50);
    EXPECT_EQ(motion.MovingRight, 1);
    EXPECT_EQ(motion.MovingDown, 1);
    EXPECT_EQ(motion.StepX, 3);
    EXPECT_EQ(motion.StepY, 3);
    EXPECT_EQ(round.Difficulty(), 0);
    EXPECT_EQ(round.ShotCount(), 5);
    EXPECT_EQ(round.HitCount(), 2);
    EXPECT_EQ(round.ElapsedSeconds(), 3);
    EXPECT_FALSE(round.Running());
}

// Closing a reward window in the middle of a round activates the main window: the round
// goes on as it was, where an activation between rounds would put the target at rest.
TEST(Activation, DuringARoundLeavesTheRoundAsItWas)
{
    Round round = Activated();
    round.SetDifficulty(3);
    Play(round, 5, 2, 3);
    RandomGenerator random = NoReversal();
    // With a step of 9 the top passes 295 and 0 and then 295 again within the 100 ticks, which
    // leaves the target on its way up.
    for (int tick = 0; tick < 100; ++tick) // far from where it started, and heading up
        round.MotionTick(random);
    const TargetMotion before = round.Motion();
    // An activation between rounds sets MovingDown to 1. Were it already 1 here, the comparison
    // after the activation would prove nothing about this field.
    ASSERT_EQ(before.MovingDown, 0);
    // The area is the same as at the start, and the return value tells the caller that the round
    // was left running and its target not placed anew.
    EXPECT_EQ(
        round.ResetForActivation({ 513, 337, 42, 42, 208, 112 }), Round::Activation::RoundGoesOn);
    const TargetMotion& after = round.Motion();
    EXPECT_EQ(after.TargetLeft, before.TargetLeft);
    EXPECT_EQ(after.TargetTop, before.TargetTop);
    EXPECT_EQ(after.MovingRight, before.MovingRight);
    EXPECT_EQ(after.MovingDown, before.MovingDown);
    EXPECT_EQ(after.StepX, 9);
    EXPECT_EQ(after.StepY, 9);
    EXPECT_EQ(round.Difficulty(), 3);
    EXPECT_EQ(round.ShotCount(), 5);
    EXPECT_EQ(round.ElapsedSeconds(), 3);
    EXPECT_TRUE(round.Running());
    // The tick goes on from there, a step of the round's difficulty.
    const LiveReadOut live = round.MotionTick(random);
    ASSERT_TRUE(live.Target);
    // The distance is taken without its sign, since what matters is the step of 9 and not the way
    // the target was heading.
    EXPECT_EQ(std::abs(live.Target->Left - before.TargetLeft), 9);
}

struct StepCase {
    int32_t difficulty, step;
};

class Difficulty : public testing::TestWithParam<StepCase> { };

// The step is checked through the position a tick gives back: at difficulty 4 one tick leads from
// 208, 112 to 219, 123.
TEST_P(Difficulty, SetsTheTargetsStepOnBothAxes)
{
    Round round = Activated();
    round.SetDifficulty(GetParam().difficulty);
    round.Start();
    RandomGenerator random = NoReversal();
    const LiveReadOut live = round.MotionTick(random);
    ASSERT_TRUE(live.Target);
    EXPECT_EQ(live.Target->Left, 208 + GetParam().step);
    EXPECT_EQ(live.Target->Top, 112 + GetParam().step);
}

INSTANTIATE_TEST_SUITE_P(Table, Difficulty,
    testing::Values(StepCase { 0, 3 }, StepCase { 1, 5 }, StepCase { 2, 7 }, StepCase { 3, 9 },
        StepCase { 4, 11 }));

// One Shot and two Hits make 3 shots, so a press on the target must be passed on as a Hit alone;
// sending both would count it twice.
TEST(Shots, AHitIsAShotOnTheTargetToo)
{
    Round round = Activated();
    round.Start();
    round.Shot();
    round.Hit();
    round.Hit();
    EXPECT_EQ(round.ShotCount(), 3);
    EXPECT_EQ(round.HitCount(), 2);
}

struct LiveCase {
    const char* why;
    int32_t shots, hits, seconds;
    std::vector<std::string> shown; // success, score, rate, shots, hits
};

class LiveRead : public testing::TestWithParam<LiveCase> { };

TEST_P(LiveRead, FollowsTheRoundTickByTick)
{
    const LiveCase& c = GetParam();
    SCOPED_TRACE(c.why);
    Round round = Activated();
    Play(round, 57, 33, 20); // a round before, whose report had a rate of its own
    round.Stop();
    Play(round, c.shots, c.hits, c.seconds);
    RandomGenerator random = NoReversal();
    const LiveReadOut live = round.MotionTick(random);
    EXPECT_EQ(Shown(live), c.shown);
    EXPECT_EQ(FailureOf(live.Failure), "");
}

// The percentage is cut before it enters the score: 4 of 7 is 57 %, and 57 × 7 × 200 ÷ 10 = 7980,
// where an uncut share would give 8000. With the clock at 0 there is nothing to divide by, so the
// default texts appear, the score's without the word points. In the report the same two labels are
// emptied instead.
INSTANTIATE_TEST_SUITE_P(Ticks, LiveRead,
    testing::Values(LiveCase { "a new round reads 0 % until its first shot", 0, 0, 3,
                        { "Réussite : 0%", "Score : 0 points", "Cadence : 0.0 tirs/sec.",
                            "Vous avez effectues 0 tirs...", "Vous avez eu 0 fois la cible..." } },
        LiveCase { "while the clock shows 0, the score and rate keep their default texts", 7, 4, 0,
            { "Réussite : 57%", "Score : 0", "Cadence : 0 tirs/sec.",
                "Vous avez effectues 7 tirs...", "Vous avez eu 4 fois la cible..." } },
        LiveCase { "ten seconds in", 7, 4, 10,
            { "Réussite : 57%", "Score : 7980 points", "Cadence : 0.7 tirs/sec.",
                "Vous avez effectues 7 tirs...", "Vous avez eu 4 fois la cible..." } }));

TEST(LiveRead, MovesTheTargetOneStepAndPlacesItThere)
{
    Round round = Activated();
    round.Start();
    RandomGenerator random = NoReversal();
    round.MotionTick(random);
    // The second tick starts from where the first one left the target: 208 + 2 × 3 = 214 and 112 +
    // 2 × 3 = 118.
    const LiveReadOut live = round.MotionTick(random);
    ASSERT_TRUE(live.Target);
    EXPECT_EQ(live.Target->Left, 214);
    EXPECT_EQ(live.Target->Top, 118);
    EXPECT_EQ(round.Motion().TargetLeft, 214);
}

// Every tick works every live text out from the round as it stands, unchanged or not: a
// label given the text it shows already keeps it.

TEST(LiveRead, EveryTickGivesEveryTextAsTheRoundStandsThen)
{
    Round round = Activated();
    Play(round, 7, 4, 10);
    RandomGenerator random = NoReversal();
    const std::vector<std::string> tenSecondsIn { "Réussite : 57%", "Score : 7980 points",
        "Cadence : 0.7 tirs/sec.", "Vous avez effectues 7 tirs...",
        "Vous avez eu 4 fois la cible..." };
    EXPECT_EQ(Shown(round.MotionTick(random)), tenSecondsIn);
    const LiveReadOut unchanged = round.MotionTick(random);
    EXPECT_TRUE(unchanged.Target);
    EXPECT_EQ(Shown(unchanged), tenSecondsIn);
    round.Shot();
    EXPECT_EQ(Shown(round.MotionTick(random)),
        (std::vector<std::string> { "Réussite : 50%", "Score : 8000 points",
            "Cadence : 0.8 tirs/sec.", "Vous avez effectues 8 tirs...",
            "Vous avez eu 4 fois la cible..." }));
    round.ClockTick();
    EXPECT_EQ(Shown(round.MotionTick(random)),
        (std::vector<std::string> { "Réussite : 50%", "Score : 7272 points",
            "Cadence : 0.7 tirs/sec.", "Vous avez effectues 8 tirs...",
            "Vous avez eu 4 fois la cible..." }));
    round.Hit();
    EXPECT_EQ(Shown(round.MotionTick(random)),
        (std::vector<std::string> { "Réussite : 55%", "Score : 9000 points",
            "Cadence : 0.8 tirs/sec.", "Vous avez effectues 9 tirs...",
            "Vous avez eu 5 fois la cible..." }));
}

TEST(LiveRead, TheNextRoundGivesEveryTextAgainEvenWhenItsValuesAreTheSame)
{
    Round round = Activated();
    RandomGenerator random = NoReversal();
    // The clock does not tick in this test, so the score and the rate keep their default texts.
    const std::vector<std::string> fresh { "Réussite : 0%", "Score : 0", "Cadence : 0 tirs/sec.",
        "Vous avez effectues 0 tirs...", "Vous avez eu 0 fois la cible..." };
    for (const bool stopped : { true, false }) {
        SCOPED_TRACE(stopped ? "after Stop" : "Go Go Go !!! again during the round");
        round.Start();
        // The second pass has the same values as the first. If Start did not make the round forget
        // which texts it gave, all five would be missing here.
        EXPECT_EQ(Shown(round.MotionTick(random)), fresh);
        if (stopped)
            round.Stop();
    }
}

TEST(Failures, ALiveTextThatFailedIsWorkedOutAgainAtTheNextTick)
{
    Round round = Activated();
    round.SetDifficulty(100'000'000);
    Play(round, 4'700'000, 4'700'000, 1);
    RandomGenerator random = NoReversal();
    round.MotionTick(random);
    const LiveReadOut again = round.MotionTick(random);
    // The failure left nothing behind: the next tick gets as far, and fails the same way.
    EXPECT_EQ(Shown(again),
        (std::vector<std::string> {
            "Réussite : 100%", "Score : 0", kUnreached, kUnreached, kUnreached }));
    EXPECT_EQ(FailureOf(again.Failure), "Débordement d'entier");
}

// Failures: no count of a round reaches them, but a step that fails must stop the steps
// after it, keep what the steps before it did, and reach the error box.

TEST(Failures, AScoreThatOverflowsEmptiesTheScoreAndLeavesTheRateAsItWas)
{
    Round round = Activated();
    EXPECT_THROW(round.SetDifficulty(kMaxInt), GameError); // its step overflows; it is stored
    EXPECT_EQ(round.Difficulty(), kMaxInt);
    Play(round, 1, 1, 1);
    const RoundReport report = round.Stop();
    EXPECT_EQ(Shown(report),
        (std::vector<std::string> { "Tirs : 1", "Gagnés : 1", "Temps : 1 secondes",
            "Réussite : 100%", "", kUnreached, kUnreached }));
    EXPECT_EQ(FailureOf(report.Failure), "Débordement d'entier");
    EXPECT_FALSE(round.Running());
}

TEST(Failures, ALiveScoreThatOverflowsLeavesItsDefaultTextAndStopsTheTick)
{
    // A difficulty whose step and odds still fit, with enough hits for the score's product to
    // overflow 64 bits.
    Round round = Activated();
    round.SetDifficulty(100'000'000);
    Play(round, 4'700'000, 4'700'000, 1);
    RandomGenerator random = NoReversal();
    const LiveReadOut live = round.MotionTick(random);
    ASSERT_TRUE(live.Target);
    EXPECT_EQ(live.Target->Left, 208 + 200'000'003);
    EXPECT_EQ(Shown(live),
        (std::vector<std::string> {
            "Réussite : 100%", "Score : 0", kUnreached, kUnreached, kUnreached }));
    EXPECT_EQ(FailureOf(live.Failure), "Débordement d'entier");
}

TEST(Failures, AMoveThatOverflowsShowsNothing)
{
    Round round;
    round.ResetForActivation({ 513, 337, 42, 42, kMaxInt, 112 });
    round.Start();
    RandomGenerator random = NoReversal();
    const LiveReadOut live = round.MotionTick(random);
    EXPECT_FALSE(live.Target);
    EXPECT_EQ(Shown(live), std::vector<std::string>(5, kUnreached));
    EXPECT_EQ(FailureOf(live.Failure), "Débordement d'entier");
}

TEST(Failures, AnActivationThatOverflowsKeepsTheLimitItSet)
{
    Round round;
    // The width is fine and the height is not: the smallest 32-bit value less 42 does not fit.
    EXPECT_THROW(
        round.ResetForActivation({ 513, std::numeric_limits<int32_t>::min(), 42, 42, 208, 112 }),
        GameError);
    // The fields are filled in order and not rolled back: MaxLeft already has its new value, while
    // MaxTop and the target's place, which come later, are still 0.
    EXPECT_EQ(round.Motion().MaxLeft, 471);
    EXPECT_EQ(round.Motion().MaxTop, 0);
    EXPECT_EQ(round.Motion().TargetLeft, 0);
}

} // namespace
} // namespace zibrac
