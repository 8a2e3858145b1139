// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics of a round and the texts they are shown in. The expected values are the
// exact ones: integer quotients truncated toward zero, never a floating-point near miss.
#include "core/base/errors.h"
#include "core/round/round_texts.h"
#include "core/round/statistics.h"

#include <gtest/gtest.h>
#include <limits>

namespace zibrac {
namespace {

// Checks the round's arithmetic and the French texts that show it, using exact values. Shots, hits
// and seconds become a success percentage, a score and a rate, and each result is compared through
// its text. Further tests cover integer overflow, the limits for qualifying, and the wording of
// the clock, the counters and the award codes.
struct ReportCase {
    const char* why;
    int32_t shots, hits, seconds, difficulty;
    const char *success, *score, *rate;
};

class ReportTexts : public testing::TestWithParam<ReportCase> { };

TEST_P(ReportTexts, AreExactIntegerResults)
{
    const ReportCase& c = GetParam();
    SCOPED_TRACE(c.why);
    // Already truncated when it enters the score: 30 hits in 45 shots give 66, so at 1.5 shots a
    // second and difficulty 2 the score is 59400, where an unrounded two thirds would give 60000.
    const int32_t percent = SuccessRate(c.hits, c.shots);
    EXPECT_EQ(texts::Success(percent), c.success);
    // The score takes shots and seconds, not the rate shown: 40 shots in 30 seconds at 60 % give
    // 16000, while the displayed 1.3 would give 15600.
    EXPECT_EQ(texts::Score(Score(c.shots, c.seconds, percent, c.difficulty)), c.score);
    EXPECT_EQ(texts::Rate(ShootingRateOf(c.shots, c.seconds)), c.rate);
}

// Truncation comes last: 5 shots in 3 seconds at 100 % and difficulty 4 make 5 × 100 × 100 × 10 /
// 3 = 166666.67, expected as 166666.
INSTANTIATE_TEST_SUITE_P(Rounds, ReportTexts,
    testing::Values(ReportCase { "a qualifying round at difficulty 0", 40, 24, 30, 0,
                        "Réussite : 60%", "Score : 16000 points", "Cadence : 1.3 tirs/sec." },
        ReportCase { "0.53 is 53 %, not the 52 a binary fraction gives", 100, 53, 10, 0,
            "Réussite : 53%", "Score : 106000 points", "Cadence : 10.0 tirs/sec." },
        ReportCase { "0.59 is 59 %", 100, 59, 20, 1, "Réussite : 59%", "Score : 118000 points",
            "Cadence : 5.0 tirs/sec." },
        ReportCase { "a whole score whose rate is no binary fraction is not one less", 7, 4, 10, 0,
            "Réussite : 57%", "Score : 7980 points", "Cadence : 0.7 tirs/sec." },
        ReportCase { "the same with a third of a shot per second", 3, 1, 25, 0, "Réussite : 33%",
            "Score : 792 points", "Cadence : 0.1 tirs/sec." },
        ReportCase { "the tenths are truncated, not rounded", 5, 5, 3, 4, "Réussite : 100%",
            "Score : 166666 points", "Cadence : 1.6 tirs/sec." },
        ReportCase { "one and a half shots a second", 45, 30, 30, 2, "Réussite : 66%",
            "Score : 59400 points", "Cadence : 1.5 tirs/sec." },
        ReportCase { "no hit scores nothing", 12, 0, 7, 3, "Réussite : 0%", "Score : 0 points",
            "Cadence : 1.7 tirs/sec." }));

// Ten shots in 5 seconds keep the rate at a whole 2, so only the difficulty factor varies: 20000
// points at difficulty 0, 100000 at 4.
TEST(Statistics, ScoreCountsTheDifficulty)
{
    // The factor (difficulty + 1) × 2 runs 2, 4, 6, 8, 10.
    for (int32_t difficulty = 0; difficulty <= 4; ++difficulty)
        EXPECT_EQ(Score(10, 5, 50, difficulty), 2 * 50 * 100 * (difficulty + 1) * 2);
}

TEST(Statistics, SuccessRateThatDoesNotFit32BitsIsARangeError)
{
    // Only reachable with counts no round can have; the check must still hold.
    EXPECT_THROW(SuccessRate(std::numeric_limits<int32_t>::max(), 1), GameError);
    // The last hit count that fits: one more would make 2147483700, above the 32-bit limit of
    // 2147483647.
    EXPECT_EQ(SuccessRate(21474836, 1), 2147483600);
}

TEST(Statistics, ScoreFactorOverflowIsAnOverflowError)
{
    // Written out by hand because the message matters as well as the type, and EXPECT_THROW checks
    // only the type.
    try {
        // Adding 1 to this difficulty already exceeds 32 bits, whatever the small rate and
        // percentage.
        Score(1, 1, 100, std::numeric_limits<int32_t>::max());
        FAIL() << "no overflow raised";
    } catch (const GameError& error) {
        EXPECT_STREQ(error.what(), "Débordement d'entier");
    }
}

struct QualifyingCase {
    const char* why;
    int32_t seconds, shots, percent;
    bool qualifies;
};

class Qualifying : public testing::TestWithParam<QualifyingCase> { };

TEST_P(Qualifying, NeedsThirtySecondsFortyShotsSixtyPercent)
{
    const QualifyingCase& c = GetParam();
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Qualifies(c.seconds, c.shots, c.percent), c.qualifies);
}

// Each limit is inclusive, and the three cases after the first miss just one of them by a single
// unit. In the time-out case, 200 shots at 100 % don't make up for the 40 seconds. Zero seconds
// must be accepted, as time has only an upper limit here.
INSTANTIATE_TEST_SUITE_P(Boundaries, Qualifying,
    testing::Values(QualifyingCase { "all three at their limit", 30, 40, 60, true },
        QualifyingCase { "31 seconds are too slow", 31, 40, 60, false },
        QualifyingCase { "39 shots are too few", 30, 39, 60, false },
        QualifyingCase { "59 % misses too often", 30, 40, 59, false },
        QualifyingCase { "a time-out never qualifies", 40, 200, 100, false },
        QualifyingCase { "a round stopped at once can", 0, 40, 100, true }));

// The texts are compared letter for letter, so the plural after 1, the missing thousands separator
// and the unaccented "effectues" are all part of what is expected.
TEST(RoundTexts, SecondsStayPluralAndNumbersHaveNoDecoration)
{
    EXPECT_EQ(texts::Clock(0), "Temps : 0 secondes");
    EXPECT_EQ(texts::Clock(1), "Temps : 1 secondes");
    EXPECT_EQ(texts::ReportShots(1234567), "Tirs : 1234567");
    EXPECT_EQ(texts::ReportHits(24), "Gagnés : 24");
    EXPECT_EQ(texts::LiveShots(7), "Vous avez effectues 7 tirs...");
    EXPECT_EQ(texts::LiveHits(4), "Vous avez eu 4 fois la cible...");
}

// Levels 0 to 4 each have a code; a level just outside either end gives an empty text rather than
// an error.
TEST(RoundTexts, AwardRevealsTheCodeOfTheNextLevel)
{
    EXPECT_EQ(texts::Award(0), "Code : 'Lune grise'");
    EXPECT_EQ(texts::Award(1), "Code : 'fête flambé'");
    EXPECT_EQ(texts::Award(2), "Code : 'sur mer'");
    EXPECT_EQ(texts::Award(3), "Code : 'le vent'");
    EXPECT_EQ(texts::Award(4), "Code : 'trois chandelle'");
    EXPECT_EQ(texts::Award(5), "");
    EXPECT_EQ(texts::Award(-1), "");
}

} // namespace
} // namespace zibrac
