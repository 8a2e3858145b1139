#pragma once

#include "core/round/round_state.h"

#include <cstdint>

namespace zibrac {

// The round's three statistics, computed exactly in integer arithmetic: every quotient is
// the exact rational value truncated toward zero, so 53 hits of 100 shots are 53 %.
// Each has a guard on its divisor that the caller tests first.

// trunc(100 × hits ÷ shots), range-tested to 32 bits. Needs shots ≠ 0.
int32_t SuccessRate(int32_t hits, int32_t shots);

// trunc(shots ÷ seconds × SuccessPercent × 100 × (difficulty + 1) × 2). Needs
// ElapsedSeconds ≠ 0.
int64_t Score(const RoundState& round);

// Shots per second as its whole part and its tenths digit, both truncated: 5 shots in
// 3 seconds are 1.6 per second. Needs seconds ≠ 0.
struct ShootingRate {
    int64_t Whole = 0;
    int64_t Tenths = 0;
};
ShootingRate ShootingRateOf(int32_t shots, int32_t seconds);

// At most 30 seconds, at least 40 shots and a success rate of at least 60 %: such a
// round reveals the level code of its difficulty.
bool Qualifies(const RoundState& round);

} // namespace zibrac
