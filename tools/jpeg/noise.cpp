// SPDX-License-Identifier: GPL-3.0-or-later
#include "noise.h"

#include <cmath>

namespace {

// Turns integer lattice points into repeatable pseudo-random values and blends them into smooth
// noise. LatticeValue hashes a point, ValueNoise interpolates between the four corners of a cell,
// and FractalNoise sums octaves of that.
uint32_t Mix(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7FEB352DU;
    value ^= value >> 15;
    value *= 0x846CA68BU;
    value ^= value >> 16;
    return value;
}

double Smooth(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

double Lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

} // namespace

double LatticeValue(int x, int y, uint32_t seed)
{
    const uint32_t hash = Mix(uint32_t(x) * 0x9E3779B1U ^ Mix(uint32_t(y) * 0x85EBCA77U ^ seed));
    return hash * (1.0 / 4294967295.0);
}

double ValueNoise(double x, double y, uint32_t seed)
{
    // Floor, unlike a cast to int, also rounds negative coordinates down: -0.3 lies in cell -1,
    // 0.7 of the way across.
    const double cellX = std::floor(x);
    const double cellY = std::floor(y);
    const int left = int(cellX);
    const int top = int(cellY);
    const double u = Smooth(x - cellX);
    const double v = Smooth(y - cellY);
    const double upper = Lerp(LatticeValue(left, top, seed), LatticeValue(left + 1, top, seed), u);
    const double lower
        = Lerp(LatticeValue(left, top + 1, seed), LatticeValue(left + 1, top + 1, seed), u);
    return Lerp(upper, lower, v);
}

// Needs at least one octave, or the result is 0 / 0. Three octaves weigh 1, 0.5 and 0.25, and
// their sum is divided by 1.75.
double FractalNoise(double x, double y, int octaves, uint32_t seed)
{
    double sum = 0.0;
    double weight = 1.0;
    double totalWeight = 0.0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += weight * ValueNoise(x, y, seed + uint32_t(octave) * 1013U);
        totalWeight += weight;
        x *= 2.0;
        y *= 2.0;
        weight *= 0.5;
    }
    return sum / totalWeight;
}
