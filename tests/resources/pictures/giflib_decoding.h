// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures as giflib's decoder sees them: each frame's palette indices, row by row.

#include <cstdint>
#include <span>
#include <vector>

namespace test_support {

struct DecodedColour {
    int red, green, blue;
};

struct DecodedGif {
    int width = 0;
    int height = 0;
    std::vector<DecodedColour> palette;
    std::vector<std::vector<std::uint8_t>> frames;

    std::uint8_t At(std::size_t frame, int x, int y) const
    {
        return frames[frame][static_cast<std::size_t>(y) * width + x];
    }
};

// Throws std::runtime_error with giflib's message when it cannot read the bytes.
DecodedGif DecodeWithGiflib(std::span<const std::uint8_t> bytes);

} // namespace test_support
