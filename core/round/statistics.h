// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace zibrac {

// The round's three statistics, computed exactly in integer arithmetic: every quotient is
// the exact rational value truncated toward zero, so 53 hits of 100 shots are 53 %.
// Each has a guard on its divisor that the caller tests first.

// trunc(100 × hits ÷ shots), range-tested to 32 bits. Needs shots ≠ 0.
int32_t SuccessRate(int32_t hits, int32_t shots);

// trunc(shots ÷ seconds × successPercent × 100 × (difficulty + 1) × 2). Needs seconds ≠ 0.
int64_t Score(int32_t shots, int32_t seconds, int32_t successPercent, int32_t difficulty);

// Shots per second as its whole part and its tenths digit, both truncated: 5 shots in
// 3 seconds are 1.6 per second. Needs seconds ≠ 0.
struct ShootingRate {
    int64_t Whole = 0;
    int64_t Tenths = 0;
};
ShootingRate ShootingRateOf(int32_t shots, int32_t seconds);

// What a round must reach to reveal the level code of its difficulty.
inline constexpr int32_t kQualifyingMostSeconds = 30;
inline constexpr int32_t kQualifyingLeastShots = 40;
inline constexpr int32_t kQualifyingLeastPercent = 60;

// At most 30 seconds on the clock, at least 40 shots and a success rate of at least 60 %.
bool Qualifies(int32_t seconds, int32_t shots, int32_t successPercent);

} // namespace zibrac
