// SPDX-License-Identifier: GPL-3.0-or-later
#include "icon_scene.h"

#include "ball_shading.h"

#include <algorithm>
#include <cmath>

namespace zibrac::icon {
namespace {

// Computes the icon's colour at any point, with lengths as fractions of its side. IconPaintAt
// leaves points outside the target clear, then tries the ball, and otherwise takes the ring colour
// darkened by the ball's shadow.
constexpr double kCentre = 0.5;
constexpr double kTargetRadius = 0.48;
constexpr double kRimWidth = 0.035;
// The ball covers the bull's eye; the rings around it stay readable down to 16 pixels.
constexpr double kBallRadius = 0.23;
constexpr double kShadowOffset = 0.045;
constexpr double kShadowSoftness = 0.07;
constexpr double kShadowDepth = 0.45;

constexpr Paint kRim { 0.30, 0.06, 0.07, 1.0 };
constexpr Paint kRed { 0.80, 0.11, 0.13, 1.0 };
constexpr Paint kWhite { 0.98, 0.97, 0.93, 1.0 };

double DistanceFromCentre(double x, double y)
{
    return std::sqrt((x - kCentre) * (x - kCentre) + (y - kCentre) * (y - kCentre));
}

// Three rings outside the ball, red, white, red from the rim inwards.
Paint RingPaint(double distance)
{
    if (distance > kTargetRadius - kRimWidth)
        return kRim;
    const double ringWidth = (kTargetRadius - kRimWidth - kBallRadius) / 3.0;
    // Each ring is about 0.072 wide: at distance 0.35, 0.095 / 0.072 truncates to 1, which is
    // white.
    const int ringFromOutside
        = static_cast<int>((kTargetRadius - kRimWidth - distance) / ringWidth);
    return ringFromOutside % 2 == 0 ? kRed : kWhite;
}

Paint Shaded(Paint paint, double darkness)
{
    const double keep = 1.0 - darkness;
    return { paint.red * keep, paint.green * keep, paint.blue * keep, paint.alpha };
}

double ShadowDarkness(double x, double y)
{
    // Moving the sample point back by the offset puts the shadow to the lower right.
    const double distance = DistanceFromCentre(x - kShadowOffset, y - kShadowOffset);
    // Full depth holds up to distance 0.195 and fades to nothing at 0.265; at 0.23 it is half, a
    // darkness of 0.225.
    const double inside = (kBallRadius + kShadowSoftness / 2.0 - distance) / kShadowSoftness;
    return kShadowDepth * std::clamp(inside, 0.0, 1.0);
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
    if (distance > kTargetRadius)
        return {};
    // Offsets are passed in ball radii, so x = 0.73 becomes 1.
    const auto tone = pictures::BallTone((x - kCentre) / kBallRadius, (y - kCentre) / kBallRadius);
    if (tone)
        return BallPaint(*tone);
    return Shaded(RingPaint(distance), ShadowDarkness(x, y));
}

} // namespace zibrac::icon
