// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/gif_structure.h"

#include <algorithm>
#include <cstring>

namespace zibrac {
namespace {

constexpr size_t kHeaderSize = 13; // signature and logical screen descriptor
constexpr uint8_t kExtension = 0x21;
constexpr uint8_t kImage = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kHasColourTable = 0x80;
constexpr size_t kImageDescriptorSize = 10;

// The bytes of a colour table announced by a packed field.
size_t ColourTableSize(uint8_t packed)
{
    return (packed & kHasColourTable) ? 3u * (2u << (packed & 0x07)) : 0u;
}

// Steps over a chain of data sub-blocks, up to and with its zero-length terminator.
bool SkipSubBlocks(const uint8_t* data, size_t size, size_t& position)
{
    for (;;) {
        if (position >= size)
            return false;
        const size_t length = data[position++];
        if (length == 0)
            return true;
        position += length;
        if (position > size)
            return false;
    }
}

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

// Whether an image's LZW data is a valid code stream that gives exactly one index for each
// of its pixels. Decodes lengths only, never the pixels themselves.
bool IsWholeLzwImage(
    const uint8_t* data, size_t begin, size_t end, int minimumCodeSize, uint64_t pixels)
{
    constexpr int kMaximumCodes = 4096;
    if (minimumCodeSize < 2 || minimumCodeSize > 8)
        return false;
    const int clear = 1 << minimumCodeSize;
    const int endOfData = clear + 1;
    uint32_t lengths[kMaximumCodes];
    for (int code = 0; code < clear; ++code)
        lengths[code] = 1;
    CodeReader reader(data, begin, end);
    int width = minimumCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    uint64_t decoded = 0;
    int code = 0;
    while (reader.Next(width, code)) {
        if (code == clear) {
            width = minimumCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == endOfData)
            break;
        uint32_t length = 0;
        if (previous < 0) {
            if (code >= clear)
                return false; // after a clear, only a pixel's own index
            length = 1;
        } else if (code < next) {
            length = lengths[code];
        } else if (code == next) {
            length = lengths[previous] + 1;
        } else {
            return false;
        }
        if (previous >= 0 && next < kMaximumCodes) {
            lengths[next] = lengths[previous] + 1;
            ++next;
            if (next == (1 << width) && width < 12)
                ++width;
        }
        decoded += length;
        if (decoded > pixels)
            return false;
        previous = code;
    }
    return decoded == pixels;
}

// Steps over one image: Whole when it is whole, CutShort when the data ends inside it.
GifStream SkipImage(const uint8_t* data, size_t size, size_t& position)
{
    if (position + kImageDescriptorSize > size)
        return GifStream::CutShort;
    const uint64_t width = data[position + 5] | (data[position + 6] << 8);
    const uint64_t height = data[position + 7] | (data[position + 8] << 8);
    position += ColourTableSize(data[position + kImageDescriptorSize - 1]) + kImageDescriptorSize;
    if (position >= size)
        return GifStream::CutShort;
    const int minimumCodeSize = data[position++];
    const size_t imageData = position;
    if (!SkipSubBlocks(data, size, position))
        return GifStream::CutShort;
    return IsWholeLzwImage(data, imageData, position, minimumCodeSize, width * height)
        ? GifStream::Whole
        : GifStream::Damaged;
}

uint32_t LittleEndian16(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8);
}

bool WithinBounds(uint32_t width, uint32_t height)
{
    return width <= kMaximumGifSide && height <= kMaximumGifSide
        && uint64_t { width } * height <= kMaximumGifArea;
}

// What the decoder allocates for a picture, frame after frame: its canvas, the logical
// screen, on which it composes each frame, and a copy of the canvas for every frame kept.
class DecoderCost {
public:
    DecoderCost(uint32_t screenWidth, uint32_t screenHeight)
        : width_(screenWidth)
        , height_(screenHeight)
    { }

    bool ScreenWithinBounds() const { return WithinBounds(width_, height_); }

    // Counts the frame of the image descriptor given.
    GifRefusal AddFrame(const uint8_t* descriptor)
    {
        // Where the frame's right and bottom edges lie, counted from the origin.
        const uint32_t right = LittleEndian16(descriptor + 1) + LittleEndian16(descriptor + 5);
        const uint32_t bottom = LittleEndian16(descriptor + 3) + LittleEndian16(descriptor + 7);
        if (frames_ == 0) {
            // A side that the screen leaves at 0 is the first frame's, up to its far edge.
            if (width_ == 0)
                width_ = right;
            if (height_ == 0)
                height_ = bottom;
            if (!ScreenWithinBounds())
                return GifRefusal::ScreenTooLarge;
        }
        if (!WithinBounds(right, bottom))
            return GifRefusal::FrameTooLarge;
        // A frame that reaches past the canvas is taken as making it that much larger.
        canvas_ = std::max({ canvas_, uint64_t { width_ } * height_, uint64_t { right } * bottom });
        if (++frames_ > kMaximumGifFrames)
            return GifRefusal::TooManyFrames;
        if (frames_ * canvas_ > kMaximumGifPixels)
            return GifRefusal::TooManyPixels;
        return GifRefusal::None;
    }

private:
    uint32_t width_;
    uint32_t height_;
    uint64_t canvas_ = 0; // pixels
    uint64_t frames_ = 0;
};

} // namespace

GifRefusal CheckGifBounds(const uint8_t* data, size_t size)
{
    if (size < kHeaderSize)
        return GifRefusal::None;
    DecoderCost cost(LittleEndian16(data + 6), LittleEndian16(data + 8));
    if (!cost.ScreenWithinBounds())
        return GifRefusal::ScreenTooLarge;
    size_t position = kHeaderSize + ColourTableSize(data[10]);
    while (position < size && data[position] != kTrailer) {
        if (data[position] == kExtension) {
            position += 2;
        } else if (data[position] == kImage && position + kImageDescriptorSize <= size) {
            if (const GifRefusal refusal = cost.AddFrame(data + position);
                refusal != GifRefusal::None)
                return refusal;
            position += kImageDescriptorSize
                + ColourTableSize(data[position + kImageDescriptorSize - 1]) + 1;
        } else {
            break; // damage, which IsCompleteGif reports
        }
        if (!SkipSubBlocks(data, size, position))
            break;
    }
    return GifRefusal::None;
}

bool HasGifSignature(const uint8_t* data, size_t size)
{
    return size >= 6
        && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

GifStream CheckGifStream(const uint8_t* data, size_t size)
{
    if (!HasGifSignature(data, size))
        return GifStream::Damaged;
    if (size < kHeaderSize)
        return GifStream::CutShort;
    size_t position = kHeaderSize + ColourTableSize(data[10]);
    bool hasImage = false;
    while (position < size) {
        switch (data[position]) {
        case kTrailer:
            return hasImage ? GifStream::Whole : GifStream::Damaged;
        case kExtension:
            position += 2; // introducer and label
            if (!SkipSubBlocks(data, size, position))
                return GifStream::CutShort;
            break;
        case kImage:
            if (const GifStream image = SkipImage(data, size, position); image != GifStream::Whole)
                return image;
            hasImage = true;
            break;
        default:
            return GifStream::Damaged;
        }
    }
    return GifStream::CutShort;
}

bool IsCompleteGif(const uint8_t* data, size_t size)
{
    return CheckGifStream(data, size) == GifStream::Whole;
}

} // namespace zibrac
