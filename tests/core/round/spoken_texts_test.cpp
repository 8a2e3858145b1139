// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of the round: the difficulty by its name, the report as one
// sentence in the order it is written.
#include "core/round/round_texts.h"
#include "core/round/spoken_texts.h"

#include <gtest/gtest.h>
#include <limits>

namespace zibrac::texts {
namespace {

// Checks two functions that turn the round's state into spoken French, each driven by a table of
// cases. SpokenDifficulty takes a track bar position and must answer with an empty text outside 0
// to 4. SpokenReport takes the report's texts and must join the non-empty ones with a comma and a
// space.
struct DifficultyCase {
    int32_t difficulty;
    const char* spoken;
};

class SpokenDifficulties : public testing::TestWithParam<DifficultyCase> { };

TEST_P(SpokenDifficulties, AreTheLabelsWordsOrWhereTheThumbLiesBetweenThem)
{
    EXPECT_EQ(SpokenDifficulty(GetParam().difficulty), GetParam().spoken);
}

// Even positions carry a label and odd ones lie between two: 3 sits between the labels of 2 and 4.
// The last three cases fix both edges of the range and the lowest 32-bit value.
INSTANTIATE_TEST_SUITE_P(TrackBar, SpokenDifficulties,
    testing::Values(DifficultyCase { 0, "Facile" },
        DifficultyCase { 1, "Entre Facile et Intermédiaire" },
        DifficultyCase { 2, "Intermédiaire" },
        DifficultyCase { 3, "Entre Intermédiaire et Malade de la gachette" },
        DifficultyCase { 4, "Malade de la gachette" }, DifficultyCase { -1, "" },
        DifficultyCase { 5, "" }, DifficultyCase { std::numeric_limits<int32_t>::min(), "" }));

struct ReportCase {
    const char* why;
    // In the order shown; an empty string stands for a text not on show.
    std::vector<std::string> texts;
    const char* spoken;
};

class SpokenReports : public testing::TestWithParam<ReportCase> { };

TEST_P(SpokenReports, JoinTheTextsOnShowInTheirOrder)
{
    SCOPED_TRACE(GetParam().why);
    EXPECT_EQ(SpokenReport(GetParam().texts), GetParam().spoken);
}

// The first case builds its input with the round's own text functions, so rewording one of them
// fails here too. The closing full stop belongs to the rate's text: without a rate, the sentence
// ends at "100%".
INSTANTIATE_TEST_SUITE_P(Rounds, SpokenReports,
    testing::Values(
        ReportCase { "a whole report, as the round's texts write it",
            { ReportShots(40), ReportHits(24), Clock(30), Success(60), Score(16000),
                Rate({ 1, 3 }) },
            "Tirs : 40, Gagnés : 24, Temps : 30 secondes, Réussite : 60%, Score : 16000 points, "
            "Cadence : 1.3 tirs/sec." },
        ReportCase { "no score nor rate before the first second",
            { "Tirs : 0", "Gagnés : 0", "Temps : 0 secondes", "Réussite : 100%", "", "" },
            "Tirs : 0, Gagnés : 0, Temps : 0 secondes, Réussite : 100%" },
        ReportCase { "an empty text in the middle leaves no double comma",
            { "Tirs : 3", "", "Cadence : 0.1 tirs/sec." }, "Tirs : 3, Cadence : 0.1 tirs/sec." },
        ReportCase {
            "an empty first text leaves no comma in front", { "", "Gagnés : 1" }, "Gagnés : 1" },
        ReportCase { "nothing on show says nothing", { "", "" }, "" },
        ReportCase { "no texts at all", {}, "" }));

} // namespace
} // namespace zibrac::texts
