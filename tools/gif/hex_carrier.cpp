// SPDX-License-Identifier: GPL-3.0-or-later
#include "hex_carrier.h"

#include <stdexcept>
#include <string_view>

namespace zibrac::pictures {
namespace {

constexpr int kLongestShortLine = 7;

std::string HexDigits(std::span<const std::uint8_t> bytes)
{
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

// Line numbers count from 1.
std::size_t PlannedLength(std::size_t lineNumber, const CarrierLayout& layout)
{
    if (layout.shortLineEvery > 0 && lineNumber % layout.shortLineEvery == 0) {
        const std::size_t shortLinesSoFar = lineNumber / layout.shortLineEvery;
        return 1 + (shortLinesSoFar - 1) % kLongestShortLine;
    }
    if (lineNumber % layout.eightDigitEvery == 0)
        return 8;
    return 9;
}

// Near the end the plan gives way so that the last line still comes out short: when 8 or 9
// digits are left, the one line they would fill is cut in two.
std::size_t LengthOfLine(std::size_t lineNumber, std::size_t remaining, const CarrierLayout& layout)
{
    if (remaining <= kLongestShortLine)
        return remaining;
    const std::size_t planned = PlannedLength(lineNumber, layout);
    if (remaining <= planned)
        return remaining - 4;
    return planned;
}

} // namespace

std::string HexCarrierText(std::span<const std::uint8_t> bytes, CarrierLayout layout)
{
    if (bytes.empty())
        throw std::invalid_argument("a carrier needs at least one byte");
    if (layout.eightDigitEvery < 1 || layout.shortLineEvery < 0)
        throw std::invalid_argument("a carrier's line pattern needs positive periods");
    const std::string digits = HexDigits(bytes);
    std::string text;
    std::size_t position = 0;
    for (std::size_t lineNumber = 1; position < digits.size(); ++lineNumber) {
        const std::size_t length = LengthOfLine(lineNumber, digits.size() - position, layout);
        text.append(digits, position, length);
        text += '\n';
        position += length;
    }
    return text;
}

} // namespace zibrac::pictures
