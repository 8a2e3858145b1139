// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rgb.h"

#include <cstdint>
#include <vector>

namespace zibrac::pictures {

// How a frame leaves the screen before the next one is drawn (the GIF disposal methods).
enum class Disposal {
    LeaveInPlace = 1,
    RestoreBackground = 2,
};

// One full-screen image with the graphic control that comes before it.
struct GifFrame {
    std::vector<std::uint8_t> pixels; // row by row, one palette index a pixel
    int delayHundredths = 0;
    Disposal disposal = Disposal::LeaveInPlace;
    int transparentIndex = 0;
};

struct GifDescription {
    int width = 0;
    int height = 0;
    int colourResolutionBits = 8;
    int backgroundIndex = 0;
    std::vector<Rgb> palette; // a power of two entries, 2 to 256
    bool loopsForever = false;
    std::vector<GifFrame> frames;
};

} // namespace zibrac::pictures
