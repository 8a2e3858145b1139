#include "core/round/motion.h"

#include "core/base/checked.h"
#include "core/round/difficulty.h"

namespace zibrac {
namespace {

int32_t Advance(int32_t coordinate, int32_t growing, int32_t step)
{
    return growing == 1 ? checked::Add(coordinate, step) : checked::Sub(coordinate, step);
}

void Bounce(RoundState& round)
{
    if (checked::Add(round.TargetLeft, 1) > round.MaxLeft)
        round.MovingRight = 0;
    if (checked::Sub(round.TargetLeft, 1) < 0)
        round.MovingRight = 1;
    if (checked::Add(round.TargetTop, 1) > round.MaxTop)
        round.MovingDown = 0;
    if (checked::Sub(round.TargetTop, 1) < 0)
        round.MovingDown = 1;
}

void MaybeReverse(int32_t& direction, int32_t difficulty, RandomGenerator& random)
{
    if (random.RandomBelow(ReversalOdds(difficulty)) == 1)
        direction = direction == 1 ? 0 : 1;
}

} // namespace

void MoveTarget(RoundState& round, RandomGenerator& random)
{
    random.ReseedRandom();
    round.TargetLeft = Advance(round.TargetLeft, round.MovingRight, round.StepX);
    round.TargetTop = Advance(round.TargetTop, round.MovingDown, round.StepY);
    Bounce(round);
    MaybeReverse(round.MovingRight, round.Difficulty, random);
    MaybeReverse(round.MovingDown, round.Difficulty, random);
}

} // namespace zibrac
