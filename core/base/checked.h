// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checked integer arithmetic. The counters, coordinates and derived values of the game are
// 32-bit signed integers; an operation whose exact result does not fit raises the overflow
// error, and a 64-bit value that does not fit a 32-bit variable raises the range error.

#include "core/base/errors.h"

#include <cstdint>
#include <limits>

namespace zibrac::checked {

inline int32_t Add(int32_t a, int32_t b)
{
    int32_t result;
    if (__builtin_add_overflow(a, b, &result))
        RaiseOverflow();
    return result;
}

inline int32_t Sub(int32_t a, int32_t b)
{
    int32_t result;
    if (__builtin_sub_overflow(a, b, &result))
        RaiseOverflow();
    return result;
}

inline int32_t Mul(int32_t a, int32_t b)
{
    int32_t result;
    if (__builtin_mul_overflow(a, b, &result))
        RaiseOverflow();
    return result;
}

inline int64_t Mul64(int64_t a, int64_t b)
{
    int64_t result;
    if (__builtin_mul_overflow(a, b, &result))
        RaiseOverflow();
    return result;
}

inline int32_t NarrowTo32(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        RaiseRange();
    return static_cast<int32_t>(value);
}

} // namespace zibrac::checked
