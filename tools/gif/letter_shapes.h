// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace zibrac::pictures {

// Letters drawn by a round pen along lines through points, in design units: x to the right
// from the letter's left ink edge, y upwards from the baseline.
struct Point {
    double x = 0.0;
    double y = 0.0;
};

using PenLine = std::vector<Point>;

// What stands at a letter's side decides how close its neighbour comes.
enum class Side { Stem, Round, Open };

struct Letter {
    double inkWidth = 0.0;
    Side left = Side::Stem;
    Side right = Side::Stem;
    std::vector<PenLine> penLines;
};

struct LetterMetrics {
    double penRadius;
    double xHeight;
    double capHeight;
    double ascender;
};

// A bold rounded face: strokes a third of the x-height thick.
inline constexpr LetterMetrics kLetterMetrics { 6.0, 40.0, 60.0, 62.0 };

// The letters of the game's name, "G", "r", "i", "m", "b", "a", "l", "o", "u". Throws
// std::invalid_argument for any other.
Letter LetterShape(char letter);

} // namespace zibrac::pictures
