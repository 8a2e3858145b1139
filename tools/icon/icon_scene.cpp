#include "icon_scene.h"

#include "ball_shading.h"

#include <algorithm>
#include <cmath>

namespace zibrac::icon {
namespace {

constexpr double centre = 0.5;
constexpr double targetRadius = 0.48;
constexpr double rimWidth = 0.035;
// The ball covers the bull's eye; the rings around it stay readable down to 16 pixels.
constexpr double ballRadius = 0.23;
constexpr double shadowOffset = 0.045;
constexpr double shadowSoftness = 0.07;
constexpr double shadowDepth = 0.45;

constexpr Paint rim { 0.30, 0.06, 0.07, 1.0 };
constexpr Paint red { 0.80, 0.11, 0.13, 1.0 };
constexpr Paint white { 0.98, 0.97, 0.93, 1.0 };

double DistanceFromCentre(double x, double y)
{
    return std::sqrt((x - centre) * (x - centre) + (y - centre) * (y - centre));
}

// Three rings outside the ball, red, white, red from the rim inwards.
Paint RingPaint(double distance)
{
    if (distance > targetRadius - rimWidth)
        return rim;
    const double ringWidth = (targetRadius - rimWidth - ballRadius) / 3.0;
    const int ringFromOutside = static_cast<int>((targetRadius - rimWidth - distance) / ringWidth);
    return ringFromOutside % 2 == 0 ? red : white;
}

Paint Shaded(Paint paint, double darkness)
{
    const double keep = 1.0 - darkness;
    return { paint.red * keep, paint.green * keep, paint.blue * keep, paint.alpha };
}

double ShadowDarkness(double x, double y)
{
    const double distance = DistanceFromCentre(x - shadowOffset, y - shadowOffset);
    const double inside = (ballRadius + shadowSoftness / 2.0 - distance) / shadowSoftness;
    return shadowDepth * std::clamp(inside, 0.0, 1.0);
}

Paint BallPaint(double tone)
{
    const pictures::Rgb colour = pictures::BallColour(tone);
    return { colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, 1.0 };
}

} // namespace

Paint IconPaintAt(double x, double y)
{
    const double distance = DistanceFromCentre(x, y);
    if (distance > targetRadius)
        return {};
    const auto tone = pictures::BallTone((x - centre) / ballRadius, (y - centre) / ballRadius);
    if (tone)
        return BallPaint(*tone);
    return Shaded(RingPaint(distance), ShadowDarkness(x, y));
}

} // namespace zibrac::icon
