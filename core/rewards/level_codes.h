// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace zibrac {

// The five level codes, in level order: a qualifying round at difficulty k reveals the code
// of level k + 1, and typing it unlocks the reward pictures up to that level.
inline constexpr std::array<std::string_view, 5> kLevelCodes = {
    "Lune grise",
    "fête flambé",
    "sur mer",
    "le vent",
    "trois chandelle",
};

// The code that slows the target tenfold for 40 seconds and locks every reward.
inline constexpr std::string_view kSlowMotionCode = "Vortex sombre";

} // namespace zibrac
