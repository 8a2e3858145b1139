// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zibrac::icon {

// A colour with coverage, the colour not multiplied by it; channels from 0 to 1.
struct Paint {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;
};

// The icon as a picture without pixels: a shooting target of red and white rings with the
// game's shaded ball in its middle, casting a soft shadow. (x, y) runs over the unit square,
// y downwards; outside the target the icon is clear.
Paint IconPaintAt(double x, double y);

} // namespace zibrac::icon
