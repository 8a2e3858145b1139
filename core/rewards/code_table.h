// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zibrac {

// What a recognised code does once its message has been dismissed.
enum class CodeEffect {
    UnlockLevels, // unlock the reward pictures up to the row's level
    SlowMotion, // slow the target for 40 seconds and lock every reward
};

struct CodeRow {
    std::string_view Code;
    std::string_view Message;
    CodeEffect Effect;
    int32_t Level; // the unlocked level the row leaves behind
};

// The six codes a player can type, tested in this order against the whole text typed.
// Comparison is exact: letter case, accents and spaces count.
const std::array<CodeRow, 6>& CodeTable();

inline constexpr std::string_view kIncorrectCodeMessage = "Le code tappé est incorrect";

// The slow-motion code sets the motion tick to this period and ends it after kSlowMotionMs.
inline constexpr int kSlowMotionTickMs = 100;
inline constexpr int kSlowMotionMs = 40000;

} // namespace zibrac
