// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace zibrac {

enum class GifBlockKind {
    Extension, // with all its sub-blocks
    Image, // its descriptor whole; DataComplete tells whether its picture data is
    Trailer,
    CutShort, // the data ends before the next block, or inside one
    Unknown, // a byte that begins no GIF block: damage
};

// One block of a GIF stream, as far as the checks of a stream need it.
struct GifBlock {
    GifBlockKind Kind = GifBlockKind::CutShort;
    // An image's place and size on the canvas, from its descriptor.
    uint32_t Left = 0;
    uint32_t Top = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    // Whether an image's LZW data is there to its last sub-block; if so, its minimum code
    // size and where its sub-blocks lie, from the first length byte to past the terminator.
    bool DataComplete = false;
    int MinimumCodeSize = 0;
    size_t DataBegin = 0;
    size_t DataEnd = 0;
};

// Walks a GIF stream's blocks in order, after its logical screen and global colour table,
// and never reads past the data. Its signature is no business of the walk.
class GifBlockReader {
public:
    // Data too short for the logical screen gives a 0 × 0 screen and no block.
    GifBlockReader(const uint8_t* data, size_t size);

    uint32_t ScreenWidth() const { return screenWidth_; }
    uint32_t ScreenHeight() const { return screenHeight_; }

    // The next block. The walk ends at a trailer, at an unknown block, where the data runs
    // out and after an image whose data is not all there: from then on, every call gives
    // the trailer, the unknown block or CutShort again.
    GifBlock Next();

private:
    GifBlock ReadImage();
    bool SkipSubBlocks();

    const uint8_t* data_;
    size_t size_;
    size_t position_;
    uint32_t screenWidth_ = 0;
    uint32_t screenHeight_ = 0;
};

} // namespace zibrac
