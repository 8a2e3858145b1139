// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "letter_shapes.h"

#include <vector>

namespace zibrac::pictures {

// How design units land on the screen, slanted about the height pivotY:
// screen x = originX + scale * (x + slant * (y - pivotY)), screen y = baselineY - scale * y.
struct Placement {
    double scale = 1.0;
    double originX = 0.0;
    double baselineY = 0.0;
    double pivotY = 0.0;
    double slant = 0.0;
};

// For each pixel of the screen, row by row, the distance in pixels from its centre to the
// nearest pen line, measured before slanting, so that slanting leaves the strokes as wide as
// they were. Pixels farther than reach from every line get a value above reach.
std::vector<double> PenDistances(const std::vector<PenLine>& lines, const Placement& placement,
    int width, int height, double reach);

} // namespace zibrac::pictures
