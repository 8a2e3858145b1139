// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Smooth value noise in [0, 1]: one lattice cell per unit of x and y.
double ValueNoise(double x, double y, uint32_t seed);

// Several octaves of value noise, each twice as fine and half as strong; still in [0, 1].
// Clouds, water and wood grain are made of it.
double FractalNoise(double x, double y, int octaves, uint32_t seed);

// A hash of one lattice point in [0, 1], for per-pixel grain without a generator's state.
double LatticeValue(int x, int y, uint32_t seed);
