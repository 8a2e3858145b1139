// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rounds and their reports, for the rules that work a report out and for the main window
// that shows it: the same rounds must read the same on both.
#include <array>
#include <ostream>

namespace test_support {

struct ReportCase {
    const char* why;
    // The round as a player plays it: at this difficulty, the hits first, then the misses,
    // then the clock's ticks, then "Stop".
    int difficulty, shots, hits, seconds;
    // From top to bottom: shots, hits, duration, success rate, score, shooting rate
    // (Label3, Label4, Label6, Label5, Label7, Label16).
    std::array<const char*, 6> report;
    const char* award; // the message that reveals a code; nullptr when none is earned
};

inline constexpr ReportCase kReportCases[] = {
    { "qualifying at difficulty 0", 0, 40, 24, 30,
        { "Tirs : 40", "Gagnés : 24", "Temps : 30 secondes", "Réussite : 60%",
            "Score : 16000 points", "Cadence : 1.3 tirs/sec." },
        "Code : 'Lune grise'" },
    { "qualifying at difficulty 4", 4, 50, 50, 25,
        { "Tirs : 50", "Gagnés : 50", "Temps : 25 secondes", "Réussite : 100%",
            "Score : 200000 points", "Cadence : 2.0 tirs/sec." },
        "Code : 'trois chandelle'" },
    { "31 seconds are too slow", 0, 40, 24, 31,
        { "Tirs : 40", "Gagnés : 24", "Temps : 31 secondes", "Réussite : 60%",
            "Score : 15483 points", "Cadence : 1.2 tirs/sec." },
        nullptr },
    { "39 shots are too few", 1, 39, 39, 10,
        { "Tirs : 39", "Gagnés : 39", "Temps : 10 secondes", "Réussite : 100%",
            "Score : 156000 points", "Cadence : 3.9 tirs/sec." },
        nullptr },
    { "59 % misses too often", 2, 100, 59, 20,
        { "Tirs : 100", "Gagnés : 59", "Temps : 20 secondes", "Réussite : 59%",
            "Score : 177000 points", "Cadence : 5.0 tirs/sec." },
        nullptr },
    { "the clock's full 40 seconds never qualify", 3, 200, 200, 40,
        { "Tirs : 200", "Gagnés : 200", "Temps : 40 secondes", "Réussite : 100%",
            "Score : 400000 points", "Cadence : 5.0 tirs/sec." },
        nullptr },
    { "exact score, not one less", 0, 7, 4, 10,
        { "Tirs : 7", "Gagnés : 4", "Temps : 10 secondes", "Réussite : 57%", "Score : 7980 points",
            "Cadence : 0.7 tirs/sec." },
        nullptr },
    { "one shot that missed", 0, 1, 0, 1,
        { "Tirs : 1", "Gagnés : 0", "Temps : 1 secondes", "Réussite : 0%", "Score : 0 points",
            "Cadence : 1.0 tirs/sec." },
        nullptr },
    { "no shot is a perfect rate and no score", 0, 0, 0, 5,
        { "Tirs : 0", "Gagnés : 0", "Temps : 5 secondes", "Réussite : 100%", "Score : 0 points",
            "Cadence : 0.0 tirs/sec." },
        nullptr },
    { "before the clock's first tick: no score and no rate", 0, 3, 1, 0,
        { "Tirs : 3", "Gagnés : 1", "Temps : 0 secondes", "Réussite : 33%", "", "" }, nullptr },
    { "a round stopped at once can qualify", 1, 40, 40, 0,
        { "Tirs : 40", "Gagnés : 40", "Temps : 0 secondes", "Réussite : 100%", "", "" },
        "Code : 'fête flambé'" },
};

inline void PrintTo(const ReportCase& round, std::ostream* out)
{
    *out << round.why;
}

} // namespace test_support
