// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// A small display profile of our own (ICC version 2.1, matrix and gamma curves): sRGB's
// primaries as adapted to D50, with a plain 2.2 gamma instead of sRGB's piecewise curve.
std::vector<uint8_t> BuildDisplayProfile();
