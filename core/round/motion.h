#pragma once

#include "core/round/random_generator.h"
#include "core/round/round_state.h"

namespace zibrac {

// The target's share of one motion tick, in this order: reseed the generator; move one
// step on each axis; the four bounce tests, on the coordinates as moved; then a random
// reversal of each axis, a fresh draw each, which can undo that tick's bounce. The
// coordinates are overflow-tested.
//
// Because the tests follow the move, a target coming from inside may stand up to a step
// less one pixel past an edge for one tick before it turns.
void MoveTarget(RoundState& round, RandomGenerator& random);

} // namespace zibrac
