// SPDX-License-Identifier: GPL-3.0-or-later
#include "letter_shapes.h"

#include "plain_math.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zibrac::pictures {
namespace {

// Builds each letter from lines that the centre of a round pen follows. Small helpers make arcs,
// stems and bowls, one function per letter joins them with an ink width and side kinds, and
// LetterShape chooses by character. Coordinates stay a pen radius inside the ink: with radius 6
// and x-height 40 the centre runs from 6 to 34, and the ink fills 0 to 40.
constexpr double kPen = kLetterMetrics.penRadius;
// Where the pen's centre runs along the baseline, the x-height and the ascender.
constexpr double kBottom = kPen;
constexpr double kXTop = kLetterMetrics.xHeight - kPen;
constexpr double kAscenderTop = kLetterMetrics.ascender - kPen;

// Points about a unit apart along an elliptical arc; angles in degrees, counter-clockwise
// from the right.
PenLine Arc(Point centre, double radiusX, double radiusY, double fromDegrees, double toDegrees)
{
    const double sweep = (toDegrees - fromDegrees) * kPi / 180.0;
    // The step count comes from the horizontal radius: a full turn at radius 13 is about 81.7
    // units long, so it gets 82 steps. The minimum of two keeps a tiny arc from collapsing to its
    // ends.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) * radiusX)));
    PenLine line;
    // Both ends are included, so a full turn repeats its first point and closes the outline.
    for (int i = 0; i <= steps; ++i) {
        const double angle = fromDegrees * kPi / 180.0 + sweep * i / steps;
        line.push_back(
            { centre.x + radiusX * PlainCosine(angle), centre.y + radiusY * PlainSine(angle) });
    }
    return line;
}

PenLine Then(PenLine line, Point next)
{
    line.push_back(next);
    return line;
}

PenLine Stem(double x, double fromY, double toY)
{
    return { { x, fromY }, { x, toY } };
}

// The round body of "o", "a" and "b", as wide as given and as tall as the x-height.
PenLine Bowl(double left, double width)
{
    const double radiusX = width / 2.0 - kPen;
    const double radiusY = kLetterMetrics.xHeight / 2.0 - kPen;
    return Arc({ left + width / 2.0, kLetterMetrics.xHeight / 2.0 }, radiusX, radiusY, 0, 360);
}

Letter CapitalG()
{
    constexpr double kWidth = 50.0;
    const Point centre { kWidth / 2.0, kLetterMetrics.capHeight / 2.0 };
    const double radiusX = kWidth / 2.0 - kPen;
    const double radiusY = kLetterMetrics.capHeight / 2.0 - kPen;
    // The arc runs from the upper right over the top, left and bottom to the middle of the right
    // side at (44, 30), where the bar starts inwards. The gap between 0 and 42 degrees is the
    // letter's opening.
    PenLine arc = Arc(centre, radiusX, radiusY, 42, 360);
    PenLine bar = { { centre.x + radiusX, centre.y }, { centre.x + 2.0, centre.y } };
    return { kWidth, Side::Round, Side::Round, { arc, bar } };
}

Letter SmallR()
{
    constexpr double kRadius = 12.0;
    const Point centre { kPen + kRadius, kXTop - kRadius };
    // The arc leaves the stem at x = 6 and stops at 66 degrees, near x = 22.9; adding the pen
    // radius gives the ink width of 29.
    return { 29.0, Side::Stem, Side::Open,
        { Stem(kPen, kBottom, kXTop), Arc(centre, kRadius, kRadius, 180, 66) } };
}

Letter SmallI()
{
    // The dot is a line of a single point, which PenDistances handles as a case of its own.
    const Point dot { kPen, kAscenderTop - 1.0 };
    return { 2 * kPen, Side::Stem, Side::Stem, { Stem(kPen, kBottom, kXTop), { dot } } };
}

Letter SmallM()
{
    constexpr double kRadius = 11.5;
    const double archCentreY = kXTop - kRadius;
    // Each arch spans two radii, so the three legs stand at 6, 29 and 52 and the ink is 58 wide.
    const double middle = kPen + 2 * kRadius;
    const double right = kPen + 4 * kRadius;
    PenLine firstArch
        = Then(Arc({ kPen + kRadius, archCentreY }, kRadius, kRadius, 180, 0), { middle, kBottom });
    PenLine secondArch = Then(
        Arc({ middle + kRadius, archCentreY }, kRadius, kRadius, 180, 0), { right, kBottom });
    return { right + kPen, Side::Stem, Side::Stem,
        { Stem(kPen, kBottom, kXTop), firstArch, secondArch } };
}

Letter SmallB()
{
    constexpr double kWidth = 38.0;
    // The bowl's leftmost pen point is also at x = kPen, so it touches the stem's centre line;
    // SmallA does the same on the right.
    return { kWidth, Side::Stem, Side::Round,
        { Stem(kPen, kBottom, kAscenderTop), Bowl(0, kWidth) } };
}

Letter SmallA()
{
    constexpr double kWidth = 38.0;
    return { kWidth, Side::Round, Side::Stem,
        { Bowl(0, kWidth), Stem(kWidth - kPen, kBottom, kXTop) } };
}

Letter SmallL()
{
    return { 2 * kPen, Side::Stem, Side::Stem, { Stem(kPen, kBottom, kAscenderTop) } };
}

Letter SmallO()
{
    constexpr double kWidth = 38.0;
    return { kWidth, Side::Round, Side::Round, { Bowl(0, kWidth) } };
}

Letter SmallU()
{
    constexpr double kRadius = 12.0;
    const double right = kPen + 2 * kRadius;
    PenLine leftAndBottom = Arc({ kPen + kRadius, kBottom + kRadius }, kRadius, kRadius, 180, 360);
    // Putting the top point first turns the half circle's start into the left leg, in one unbroken
    // line.
    leftAndBottom.insert(leftAndBottom.begin(), { kPen, kXTop });
    return { right + kPen, Side::Stem, Side::Stem, { leftAndBottom, Stem(right, kBottom, kXTop) } };
}

} // namespace

Letter LetterShape(char letter)
{
    switch (letter) {
    case 'G':
        return CapitalG();
    case 'r':
        return SmallR();
    case 'i':
        return SmallI();
    case 'm':
        return SmallM();
    case 'b':
        return SmallB();
    case 'a':
        return SmallA();
    case 'l':
        return SmallL();
    case 'o':
        return SmallO();
    case 'u':
        return SmallU();
    default:
        throw std::invalid_argument(std::string("no shape for the letter ") + letter);
    }
}

} // namespace zibrac::pictures
