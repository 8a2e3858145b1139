// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/round/statistics.h"

#include "core/base/checked.h"

namespace zibrac {

// Works out a round's figures in integers, widening to 64 bits before multiplying and dividing
// last, so that each quotient is truncated once: 4 hits of 7 shots are 400 / 7 = 57.
int32_t SuccessRate(int32_t hits, int32_t shots)
{
    return checked::NarrowTo32(int64_t { hits } * 100 / shots);
}

int64_t Score(int32_t shots, int32_t seconds, int32_t successPercent, int32_t difficulty)
{
    // The product before the division keeps the quotient exact; it is overflow-tested.
    using checked::Mul64;
    const int32_t factor = checked::Add(difficulty, 1);
    // 40 shots in 30 seconds at 60 % and difficulty 0 give 480000 / 30 = 16000; dividing 40 by 30
    // first would give 12000.
    const int64_t numerator = Mul64(Mul64(Mul64(Mul64(shots, successPercent), 100), factor), 2);
    return numerator / seconds;
}

ShootingRate ShootingRateOf(int32_t shots, int32_t seconds)
{
    const int64_t whole = int64_t { shots } / seconds;
    const int64_t tenthsTotal = int64_t { shots } * 10 / seconds;
    // 5 shots in 3 seconds are 16 tenths; taking off 1 × 10 leaves 6.
    return { whole, tenthsTotal - checked::Mul64(whole, 10) };
}

bool Qualifies(int32_t seconds, int32_t shots, int32_t successPercent)
{
    return seconds <= kQualifyingMostSeconds && shots >= kQualifyingLeastShots
        && successPercent >= kQualifyingLeastPercent;
}

} // namespace zibrac
