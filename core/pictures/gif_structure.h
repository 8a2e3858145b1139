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

// What showing a GIF would cost, bounded so that no picture can hang or exhaust the game.
// A decoder composes every frame onto the whole logical screen and the game keeps every
// frame it has composed, so the bounds are on the screen and each frame (sides and area),
// on the frame count, and on the pixels of all frames together. The game's own pictures
// are far inside them (370 × 80, 30 frames).
inline constexpr uint32_t kMaximumGifSide = 4096;
inline constexpr uint64_t kMaximumGifArea = uint64_t { 1 } << 21;
inline constexpr uint32_t kMaximumGifFrames = 1000;
inline constexpr uint64_t kMaximumGifPixels = uint64_t { 1 } << 23;

enum class GifRefusal {
    None,
    ScreenTooLarge, // the logical screen exceeds a side or the area
    FrameTooLarge, // an image descriptor exceeds a side or the area
    TooManyFrames,
    TooManyPixels, // all frames together
};

// Reads only the logical screen and the image descriptors, never the picture data, so it
// answers before anything is decoded. Damage is not its business (IsCompleteGif's): it
// judges what it could read.
GifRefusal CheckGifBounds(const uint8_t* data, size_t size);

} // namespace zibrac
