// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sine and cosine from additions and multiplications alone. The C library picks a variant of
// its own routines by processor, and a last-bit difference could move a pixel; these give the
// same bits on every machine, so the pictures come out the same everywhere.

namespace zibrac::pictures {

inline constexpr double kPi = 3.14159265358979323846;

double PlainSine(double radians);
double PlainCosine(double radians);

} // namespace zibrac::pictures
