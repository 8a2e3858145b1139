// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zibrac {

// What the difficulty changes: a faster and more erratic target, and a higher score.
// All results are overflow-tested.

// Pixels the target moves per motion tick on each axis: 3, 5, 7, 9, 11.
int32_t TargetStep(int32_t difficulty);

// The n of the random reversal: each axis reverses with a chance of 1 in n per tick.
int32_t ReversalOdds(int32_t difficulty);

} // namespace zibrac
