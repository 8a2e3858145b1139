// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "letter_shapes.h"

#include <string_view>
#include <vector>

namespace zibrac::pictures {

// A word set in the letters' design units, its first letter's ink starting at x = 0.
struct LaidOutWord {
    double inkWidth = 0.0;
    std::vector<PenLine> penLines;
};

LaidOutWord LayOutWord(std::string_view word);

} // namespace zibrac::pictures
