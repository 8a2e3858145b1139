// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rgb.h"

#include <optional>

namespace zibrac::pictures {

// The ball lit from the upper left and front. Its colour follows a single tone, from 0 (the
// deepest shade, lower right) to 1 (the highlight, upper left), so that a palette of tones
// shades it smoothly. (u, v) is a point on the ball's disc seen from the front: the centre is
// (0, 0), the edge is at distance 1, v grows downwards. Outside the disc there is no tone.
std::optional<double> BallTone(double u, double v);

// Orange-brown at tone 0, through orange and yellow-green, to bright green and a pale
// highlight at tone 1.
Rgb BallColour(double tone);

} // namespace zibrac::pictures
