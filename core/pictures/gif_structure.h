// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace zibrac {

// Whether the bytes begin with a GIF signature, "GIF87a" or "GIF89a".
bool HasGifSignature(const uint8_t* data, size_t size);

// Whether the bytes hold a whole GIF stream: a signature, a screen descriptor and its colour
// table, then blocks that each fit in the data, at least one image, and the trailer; and
// every image's LZW data a valid code stream giving exactly one index per pixel. A file cut
// short anywhere fails, which decoding alone does not notice (a decoder stops at the last
// whole frame and shows what it has), and so does damaged picture data. The codes are
// checked without decoding a pixel, much faster than a decoder would take.
bool IsCompleteGif(const uint8_t* data, size_t size);

// What IsCompleteGif finds, told apart: a whole GIF (whatever follows its trailer); one cut
// short, sound as far as the bytes go but ending too early; or damage (no signature, a
// block that is no GIF block, broken picture data, a trailer before any image).
enum class GifStream { Whole, CutShort, Damaged };
GifStream CheckGifStream(const uint8_t* data, size_t size);

// What showing a GIF would cost, bounded so that no picture can hang or exhaust the game.
// A decoder composes every frame onto a canvas and the game keeps every frame it has
// composed. The canvas is the logical screen; where a side of the screen is 0, the decoder
// takes that side from the first frame's far edge (its offset plus its size) instead. So
// the bounds are on the canvas and on each frame as far as its right and bottom edges
// reach (sides and area), on the frame count, and on the pixels of all frames together.
// The game's own pictures are far inside them (370 × 80, 30 frames at the origin).
inline constexpr uint32_t kMaximumGifSide = 4096;
inline constexpr uint64_t kMaximumGifArea = uint64_t { 1 } << 21;
inline constexpr uint32_t kMaximumGifFrames = 1000;
inline constexpr uint64_t kMaximumGifPixels = uint64_t { 1 } << 23;

enum class GifRefusal {
    None,
    ScreenTooLarge, // the canvas (the screen, or what an empty side of it implies)
                    // exceeds a side or the area
    FrameTooLarge, // an image reaches past a side or the area, counted from the origin
    TooManyFrames,
    TooManyPixels, // all frames together
};

// Reads only the logical screen and the image descriptors, never the picture data, so it
// answers before anything is decoded. Damage is not its business (IsCompleteGif's): it
// judges what it could read.
GifRefusal CheckGifBounds(const uint8_t* data, size_t size);

} // namespace zibrac
