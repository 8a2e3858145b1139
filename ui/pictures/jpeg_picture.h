// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zibrac {

struct JpegHeader {
    int Width;
    int Height;
    int Components;
};

// A decoded picture: three bytes (red, green, blue) a pixel, rows from top to bottom.
struct DecodedJpeg {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;
};

// Both raise GameError ("Image JPEG incorrecte : ...") when the bytes are not a sound JPEG
// picture; a damaged picture is never handed back half decoded.

// Reads the frame header only, without decoding the picture: cheap enough to size a window.
JpegHeader ReadJpegHeader(const uint8_t* data, size_t size);

DecodedJpeg DecodeJpeg(const uint8_t* data, size_t size);

} // namespace zibrac
