// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading hex text the plain way, apart from the game's own unpacking, so that a fault
// there cannot hide one here.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

inline int NibbleOf(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    throw std::runtime_error(std::string("not a hex digit: ") + digit);
}

// The text's lines joined and read two hex digits to a byte, high nibble first; line breaks
// (LF or CR) are skipped. Throws std::runtime_error on anything else but hex digits, or on
// an odd count.
inline std::vector<std::uint8_t> HexBytes(std::string_view lines)
{
    std::string digits;
    for (const char c : lines) {
        if (c != '\n' && c != '\r')
            digits += c;
    }
    if (digits.size() % 2 != 0)
        throw std::runtime_error("an odd number of hex digits");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(
            static_cast<std::uint8_t>(NibbleOf(digits[i]) * 16 + NibbleOf(digits[i + 1])));
    return bytes;
}

} // namespace test_support
