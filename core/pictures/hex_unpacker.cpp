// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/hex_unpacker.h"

#include "core/base/checked.h"

namespace zibrac {
namespace {

constexpr char kCarriageReturn = '\r';

// The character at a 1-based position, range-tested.
char CharAt(std::string_view text, int32_t position)
{
    if (position < 1 || static_cast<size_t>(position) > text.size())
        RaiseRange();
    return text[static_cast<size_t>(position) - 1];
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "0x" and two characters, converted as a text-to-integer conversion would: anything but
// two hex digits after the prefix is not an integer.
uint8_t PairToByte(char high, char low)
{
    const int highValue = HexDigitValue(high);
    const int lowValue = HexDigitValue(low);
    if (highValue < 0 || lowValue < 0)
        RaiseConversion(std::string { '0', 'x', high, low });
    return static_cast<uint8_t>(highValue * 16 + lowValue);
}

} // namespace

std::string CarriedText(std::string_view carrierLines)
{
    std::string text;
    text.reserve(carrierLines.size() + carrierLines.size() / 4);
    while (!carrierLines.empty()) {
        const size_t end = carrierLines.find('\n');
        std::string_view line = carrierLines.substr(0, end);
        if (!line.empty() && line.back() == kCarriageReturn)
            line.remove_suffix(1);
        text.append(line).append("\r\n");
        carrierLines.remove_prefix(end == std::string_view::npos ? carrierLines.size() : end + 1);
    }
    return text;
}

void UnpackHexText(std::string_view text, UnpackPosition& position, ByteSink& sink)
{
    const int32_t pairCount = checked::NarrowTo32(static_cast<int64_t>(text.size() / 2));
    while (position.PairIndex <= pairCount) {
        const int32_t first = checked::Sub(checked::Mul(2, position.PairIndex), 1);
        const char high = CharAt(text, first);
        if (high == kCarriageReturn) { // a line break, CR and LF, passed over as a pair
            position.PairIndex = checked::Add(position.PairIndex, 1);
            continue;
        }
        const int32_t second = checked::Add(first, 1);
        char low = CharAt(text, second);
        int32_t advance = 1;
        if (low == kCarriageReturn) { // the pair straddles a line break: CR LF passed over
            low = CharAt(text, checked::Add(second, 2));
            advance = 2;
        }
        const uint8_t value = PairToByte(high, low);
        sink.WriteByteAt(int64_t { position.ByteIndex } - 1, value);
        position.ByteIndex = checked::Add(position.ByteIndex, 1);
        position.PairIndex = checked::Add(position.PairIndex, advance);
    }
}

} // namespace zibrac
