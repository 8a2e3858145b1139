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

// How a decoded picture's pixels are laid out.
enum class JpegPixels {
    Rgb, // three bytes a pixel: red, green, blue
    Rgb32, // the 32-bit word 0xffRRGGBB a pixel, in the machine's byte order: a screen's own
};

// A decoded picture: its pixels as asked, rows from top to bottom.
struct DecodedJpeg {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;
};

// Both raise GameError ("Image JPEG incorrecte : ...") when the bytes are not a sound JPEG
// picture; a damaged picture is never handed back half decoded.

// Reads the frame header only, without decoding the picture: cheap enough to size a window.
JpegHeader ReadJpegHeader(const uint8_t* data, size_t size);

DecodedJpeg DecodeJpeg(const uint8_t* data, size_t size, JpegPixels pixels = JpegPixels::Rgb);

} // namespace zibrac
