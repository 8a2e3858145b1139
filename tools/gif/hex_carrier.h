// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zibrac::pictures {

// How a carrier breaks its digits into lines. Most lines hold 9 digits, so that the two
// digits of a byte often sit on either side of a line break; every eightDigitEvery-th line
// holds 8, and when shortLineEvery is not 0, every shortLineEvery-th line holds 1 to 7
// digits, counting up and starting again. The last line always holds 1 to 7.
struct CarrierLayout {
    int eightDigitEvery = 5;
    int shortLineEvery = 0;
};

// The bytes as upper-case hexadecimal text, high nibble first, in LF-ended lines.
std::string HexCarrierText(std::span<const std::uint8_t> bytes, CarrierLayout layout);

} // namespace zibrac::pictures
