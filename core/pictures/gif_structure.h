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

} // namespace zibrac
