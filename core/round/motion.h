// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/round/random_generator.h"

#include <cstdint>

namespace zibrac {

// Where the target is and where it goes, inside the play area, in pixels. Max is the
// largest place at which the whole target is inside. A direction moves right or down when
// it is 1 and the other way for any other value; the steps are always equal, so the target
// travels on a diagonal.
struct TargetMotion {
    int32_t TargetLeft = 0;
    int32_t TargetTop = 0;
    int32_t MaxLeft = 0;
    int32_t MaxTop = 0;
    int32_t MovingRight = 0;
    int32_t MovingDown = 0;
    int32_t StepX = 0;
    int32_t StepY = 0;
};

// The target's share of one motion tick, in this order: reseed the generator; move one
// step on each axis; the four bounce tests, on the coordinates as moved; then a random
// reversal of each axis, a fresh draw each at the difficulty's odds, which can undo that
// tick's bounce. The coordinates are overflow-tested.
//
// Because the tests follow the move, a target coming from inside may stand up to a step
// less one pixel past an edge for one tick before it turns.
void MoveTarget(TargetMotion& target, int32_t difficulty, RandomGenerator& random);

} // namespace zibrac
