// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zibrac {

// Where the unpacking stands: the pair under examination begins at text position
// 2 × PairIndex − 1 (positions count from 1), and ByteIndex numbers the next byte to write,
// from 1. Both are set to 1 before each text is unpacked.
struct UnpackPosition {
    int32_t PairIndex = 0;
    int32_t ByteIndex = 0;
};

// Where unpacked bytes go: each byte is written at its own offset.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void WriteByteAt(int64_t offset, uint8_t value) = 0;
};

// The text of a carrier as the unpacking reads it: its lines in order, each followed by
// CR LF, the last one too. The carrier's own lines are separated by LF.
std::string CarriedText(std::string_view carrierLines);

// Turns a carried text into bytes, two hex digits to a byte, high nibble first. Digits pair
// up across line breaks as if the lines were joined. A pair that is not two hex digits
// raises the conversion error with the pair as "0x.." text; an odd number of digits reads
// past the end of the text and raises the range error. Bytes before the failure have been
// written to the sink.
void UnpackHexText(std::string_view text, UnpackPosition& position, ByteSink& sink);

} // namespace zibrac
