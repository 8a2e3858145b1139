// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/lzw_check.h"

#include <cstddef>

namespace zibrac {
namespace {

constexpr int kMaximumCodes = 4096;
constexpr int kMaximumCodeWidth = 12;

// Reads an image's LZW codes, least significant bit first, across its data sub-blocks.
class CodeReader {
public:
    CodeReader(const uint8_t* data, size_t begin, size_t end)
        : data_(data)
        , position_(begin)
        , end_(end)
    { }

    // The next code of the given width; false once the data runs out.
    bool Next(int width, int& code)
    {
        while (bitCount_ < width) {
            if (blockLeft_ == 0) {
                if (position_ >= end_ || data_[position_] == 0)
                    return false;
                blockLeft_ = data_[position_++];
            }
            bits_ |= uint32_t(data_[position_++]) << bitCount_;
            bitCount_ += 8;
            --blockLeft_;
        }
        code = int(bits_ & ((1u << width) - 1));
        bits_ >>= width;
        bitCount_ -= width;
        return true;
    }

private:
    const uint8_t* data_;
    size_t position_;
    size_t end_;
    size_t blockLeft_ = 0;
    uint32_t bits_ = 0;
    int bitCount_ = 0;
};

// The code table a decoder builds, holding only how many indices each code stands for.
class CodeLengths {
public:
    explicit CodeLengths(int minimumCodeSize)
        : minimumCodeSize_(minimumCodeSize)
        , clear_(1 << minimumCodeSize)
    {
        for (int code = 0; code < clear_; ++code)
            lengths_[code] = 1;
        Clear();
    }

    int Width() const { return width_; }
    bool IsClear(int code) const { return code == clear_; }
    bool IsEndOfData(int code) const { return code == clear_ + 1; }

    void Clear()
    {
        width_ = minimumCodeSize_ + 1;
        next_ = clear_ + 2;
        previous_ = -1;
    }

    // Takes the next code of the stream, neither a clear nor the end: how many indices it
    // stands for, or 0 when no valid stream holds it here.
    uint32_t Take(int code)
    {
        uint32_t length = 0;
        if (previous_ < 0) {
            if (code >= clear_)
                return 0; // after a clear, only a pixel's own index
            length = 1;
        } else if (code < next_) {
            length = lengths_[code];
        } else if (code == next_) {
            length = lengths_[previous_] + 1;
        } else {
            return 0;
        }
        if (previous_ >= 0 && next_ < kMaximumCodes)
            AddCode(lengths_[previous_] + 1);
        previous_ = code;
        return length;
    }

private:
    void AddCode(uint32_t length)
    {
        lengths_[next_] = length;
        ++next_;
        if (next_ == (1 << width_) && width_ < kMaximumCodeWidth)
            ++width_;
    }

    int minimumCodeSize_;
    int clear_;
    int width_ = 0;
    int next_ = 0;
    int previous_ = -1;
    uint32_t lengths_[kMaximumCodes];
};

} // namespace

bool IsWholeLzwImage(const uint8_t* data, const GifBlock& image)
{
    if (image.MinimumCodeSize < 2 || image.MinimumCodeSize > 8)
        return false;
    const uint64_t pixels = uint64_t { image.Width } * image.Height;
    CodeLengths table(image.MinimumCodeSize);
    CodeReader reader(data, image.DataBegin, image.DataEnd);
    uint64_t decoded = 0;
    int code = 0;
    while (reader.Next(table.Width(), code)) {
        if (table.IsClear(code)) {
            table.Clear();
            continue;
        }
        if (table.IsEndOfData(code))
            break;
        const uint32_t length = table.Take(code);
        if (length == 0)
            return false;
        decoded += length;
        if (decoded > pixels)
            return false;
    }
    return decoded == pixels;
}

} // namespace zibrac
