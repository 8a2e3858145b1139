// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_layout.h"

#include <optional>

namespace zibrac::pictures {
namespace {

// Round sides look farther apart than straight ones at the same distance, so they are set
// closer; the open side of "r" has the most air in it.
double GapBetween(Side left, Side right)
{
    double gap = 7.0;
    if (left == Side::Round)
        gap -= 1.25;
    if (right == Side::Round)
        gap -= 1.25;
    if (left == Side::Open)
        gap -= 2.0;
    return gap;
}

PenLine Shifted(const PenLine& line, double dx)
{
    PenLine moved;
    moved.reserve(line.size());
    for (const Point& point : line)
        moved.push_back({ point.x + dx, point.y });
    return moved;
}

} // namespace

LaidOutWord LayOutWord(std::string_view word)
{
    LaidOutWord laidOut;
    double x = 0.0;
    std::optional<Side> previousRight;
    for (const char character : word) {
        const Letter letter = LetterShape(character);
        if (previousRight)
            x += GapBetween(*previousRight, letter.left);
        for (const PenLine& line : letter.penLines)
            laidOut.penLines.push_back(Shifted(line, x));
        x += letter.inkWidth;
        previousRight = letter.right;
    }
    laidOut.inkWidth = x;
    return laidOut;
}

} // namespace zibrac::pictures
