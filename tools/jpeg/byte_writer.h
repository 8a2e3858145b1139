// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// JPEG segments and ICC profiles store their numbers big-endian; every builder of
// metadata bytes in this tool appends through these.
class ByteWriter {
public:
    void U8(uint32_t value) { bytes_.push_back(uint8_t(value)); }
    void U16(uint32_t value)
    {
        U8(value >> 8);
        U8(value);
    }
    void U32(uint32_t value)
    {
        U16(value >> 16);
        U16(value);
    }
    // A fixed-point number with 16 fraction bits, as ICC and Photoshop resources use.
    void S15Fixed16(double value)
    {
        U32(uint32_t(int32_t(value * 65536.0 + (value < 0 ? -0.5 : 0.5))));
    }
    void Text(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    // Text followed by its terminating NUL; most identifiers here need it.
    void TextWithNul(std::string_view text)
    {
        Text(text);
        U8(0);
    }
    void Append(const std::vector<uint8_t>& more)
    {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    void PadTo(size_t multiple) { Zeros((multiple - bytes_.size() % multiple) % multiple); }
    void PatchU32(size_t offset, uint32_t value)
    {
        for (int byte = 0; byte < 4; ++byte)
            bytes_[offset + byte] = uint8_t(value >> (24 - 8 * byte));
    }

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
