// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/round/difficulty.h"

#include "core/base/checked.h"

namespace zibrac {

// Turns the difficulty into the target's step and reversal odds; difficulty 4 gives 11 pixels and
// 1 in 140.
int32_t TargetStep(int32_t difficulty)
{
    return checked::Add(checked::Mul(2, difficulty), 3);
}

int32_t ReversalOdds(int32_t difficulty)
{
    return checked::Sub(200, checked::Mul(15, difficulty));
}

} // namespace zibrac
