#include "letter_shapes.h"

#include "plain_math.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace zibrac::pictures {
namespace {

constexpr double pen = letterMetrics.penRadius;
// Where the pen's centre runs along the baseline, the x-height and the ascender.
constexpr double bottom = pen;
constexpr double xTop = letterMetrics.xHeight - pen;
constexpr double ascenderTop = letterMetrics.ascender - pen;

// Points about a unit apart along an elliptical arc; angles in degrees, counter-clockwise
// from the right.
PenLine Arc(Point centre, double radiusX, double radiusY, double fromDegrees, double toDegrees)
{
    const double sweep = (toDegrees - fromDegrees) * Pi / 180.0;
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) * radiusX)));
    PenLine line;
    for (int i = 0; i <= steps; ++i) {
        const double angle = fromDegrees * Pi / 180.0 + sweep * i / steps;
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
    const double radiusX = width / 2.0 - pen;
    const double radiusY = letterMetrics.xHeight / 2.0 - pen;
    return Arc({ left + width / 2.0, letterMetrics.xHeight / 2.0 }, radiusX, radiusY, 0, 360);
}

Letter CapitalG()
{
    constexpr double width = 50.0;
    const Point centre { width / 2.0, letterMetrics.capHeight / 2.0 };
    const double radiusX = width / 2.0 - pen;
    const double radiusY = letterMetrics.capHeight / 2.0 - pen;
    PenLine arc = Arc(centre, radiusX, radiusY, 42, 360);
    PenLine bar = { { centre.x + radiusX, centre.y }, { centre.x + 2.0, centre.y } };
    return { width, Side::Round, Side::Round, { arc, bar } };
}

Letter SmallR()
{
    constexpr double radius = 12.0;
    const Point centre { pen + radius, xTop - radius };
    return { 29.0, Side::Stem, Side::Open,
        { Stem(pen, bottom, xTop), Arc(centre, radius, radius, 180, 66) } };
}

Letter SmallI()
{
    const Point dot { pen, ascenderTop - 1.0 };
    return { 2 * pen, Side::Stem, Side::Stem, { Stem(pen, bottom, xTop), { dot } } };
}

Letter SmallM()
{
    constexpr double radius = 11.5;
    const double archCentreY = xTop - radius;
    const double middle = pen + 2 * radius;
    const double right = pen + 4 * radius;
    PenLine firstArch
        = Then(Arc({ pen + radius, archCentreY }, radius, radius, 180, 0), { middle, bottom });
    PenLine secondArch
        = Then(Arc({ middle + radius, archCentreY }, radius, radius, 180, 0), { right, bottom });
    return { right + pen, Side::Stem, Side::Stem,
        { Stem(pen, bottom, xTop), firstArch, secondArch } };
}

Letter SmallB()
{
    constexpr double width = 38.0;
    return { width, Side::Stem, Side::Round, { Stem(pen, bottom, ascenderTop), Bowl(0, width) } };
}

Letter SmallA()
{
    constexpr double width = 38.0;
    return { width, Side::Round, Side::Stem, { Bowl(0, width), Stem(width - pen, bottom, xTop) } };
}

Letter SmallL()
{
    return { 2 * pen, Side::Stem, Side::Stem, { Stem(pen, bottom, ascenderTop) } };
}

Letter SmallO()
{
    constexpr double width = 38.0;
    return { width, Side::Round, Side::Round, { Bowl(0, width) } };
}

Letter SmallU()
{
    constexpr double radius = 12.0;
    const double right = pen + 2 * radius;
    PenLine leftAndBottom = Arc({ pen + radius, bottom + radius }, radius, radius, 180, 360);
    leftAndBottom.insert(leftAndBottom.begin(), { pen, xTop });
    return { right + pen, Side::Stem, Side::Stem, { leftAndBottom, Stem(right, bottom, xTop) } };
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
