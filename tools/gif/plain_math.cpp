// SPDX-License-Identifier: GPL-3.0-or-later
#include "plain_math.h"

#include <cmath>

namespace zibrac::pictures {
namespace {

// Taylor series to the 19th power; on [-pi/2, pi/2] it is exact to about 1e-15.
double SineNearZero(double x)
{
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 9; ++n) {
        term = -term * x2 / ((2.0 * n) * (2.0 * n + 1.0));
        sum += term;
    }
    return sum;
}

} // namespace

double PlainSine(double radians)
{
    // std::round is exact, so this reduction is the same everywhere.
    double x = radians - 2.0 * kPi * std::round(radians / (2.0 * kPi));
    if (x > kPi / 2.0)
        x = kPi - x;
    else if (x < -kPi / 2.0)
        x = -kPi - x;
    return SineNearZero(x);
}

double PlainCosine(double radians)
{
    return PlainSine(radians + kPi / 2.0);
}

} // namespace zibrac::pictures
