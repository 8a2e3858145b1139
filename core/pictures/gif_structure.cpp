// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/gif_structure.h"

#include "core/pictures/gif_blocks.h"
#include "core/pictures/lzw_check.h"

#include <algorithm>
#include <cstring>

namespace zibrac {
namespace {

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

    // Counts the frame of the image given.
    GifRefusal AddFrame(const GifBlock& image)
    {
        // Where the frame's right and bottom edges lie, counted from the origin.
        const uint32_t right = image.Left + image.Width;
        const uint32_t bottom = image.Top + image.Height;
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
    GifBlockReader blocks(data, size);
    DecoderCost cost(blocks.ScreenWidth(), blocks.ScreenHeight());
    if (!cost.ScreenWithinBounds())
        return GifRefusal::ScreenTooLarge;
    // Up to the trailer, the end of the data, or damage, which IsCompleteGif reports.
    for (GifBlock block = blocks.Next();
         block.Kind == GifBlockKind::Extension || block.Kind == GifBlockKind::Image;
         block = blocks.Next()) {
        if (block.Kind != GifBlockKind::Image)
            continue;
        if (const GifRefusal refusal = cost.AddFrame(block); refusal != GifRefusal::None)
            return refusal;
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
    GifBlockReader blocks(data, size);
    bool hasImage = false;
    for (;;) {
        const GifBlock block = blocks.Next();
        switch (block.Kind) {
        case GifBlockKind::Extension:
            break;
        case GifBlockKind::Image:
            if (!block.DataComplete)
                return GifStream::CutShort;
            if (!IsWholeLzwImage(data, block))
                return GifStream::Damaged;
            hasImage = true;
            break;
        case GifBlockKind::Trailer:
            return hasImage ? GifStream::Whole : GifStream::Damaged;
        case GifBlockKind::CutShort:
            return GifStream::CutShort;
        case GifBlockKind::Unknown:
            return GifStream::Damaged;
        }
    }
}

bool IsCompleteGif(const uint8_t* data, size_t size)
{
    return CheckGifStream(data, size) == GifStream::Whole;
}

} // namespace zibrac
