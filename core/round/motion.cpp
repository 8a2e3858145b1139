// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/round/motion.h"

#include "core/base/checked.h"
#include "core/round/difficulty.h"

namespace zibrac {
namespace {

// Carries the target through one tick: both coordinates advance, the edge tests then set the
// directions, and the random draws may flip them, which shows only in the next tick's move.
int32_t Advance(int32_t coordinate, int32_t growing, int32_t step)
{
    return growing == 1 ? checked::Add(coordinate, step) : checked::Sub(coordinate, step);
}

// Sets each direction rather than toggling it, so a target still past an edge keeps heading
// inwards. With MaxLeft 100, a left of 100 turns back and 99 goes on.
void Bounce(TargetMotion& target)
{
    if (checked::Add(target.TargetLeft, 1) > target.MaxLeft)
        target.MovingRight = 0;
    if (checked::Sub(target.TargetLeft, 1) < 0)
        target.MovingRight = 1;
    if (checked::Add(target.TargetTop, 1) > target.MaxTop)
        target.MovingDown = 0;
    if (checked::Sub(target.TargetTop, 1) < 0)
        target.MovingDown = 1;
}

void MaybeReverse(int32_t& direction, int32_t difficulty, RandomGenerator& random)
{
    // Draws run from 0 to n - 1, so 1 comes up once in n.
    if (random.RandomBelow(ReversalOdds(difficulty)) == 1)
        direction = direction == 1 ? 0 : 1;
}

} // namespace

void MoveTarget(TargetMotion& target, int32_t difficulty, RandomGenerator& random)
{
    random.ReseedRandom();
    target.TargetLeft = Advance(target.TargetLeft, target.MovingRight, target.StepX);
    target.TargetTop = Advance(target.TargetTop, target.MovingDown, target.StepY);
    Bounce(target);
    MaybeReverse(target.MovingRight, difficulty, random);
    MaybeReverse(target.MovingDown, difficulty, random);
}

} // namespace zibrac
