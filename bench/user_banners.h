// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Banners a player might put in place of the game's own Animation1.gif, within the bounds
// the game accepts: many distinct small frames, or one large still picture.
#include "../tests/support/gif_of_frames.h"

#include <cstdint>
#include <vector>

namespace user_banners {

// A 91 x 91 animation of `count` frames (at most 1024), 20 ms each, for ever: a title
// stripe that every frame shares above, and below it a square that travels along and a
// strip of cells that counts the frames in binary, so that no two frames are alike, yet two
// thirds of their pixels are. 1000 of them fill the game's bound on pixels all but 1 %.
inline std::vector<uint8_t> DistinctFrames(int count)
{
    constexpr int kSide = 91, kSquare = 12, kTravelTop = 62, kCell = 8;
    constexpr uint8_t kSquareColour = 64, kBitOff = 65, kBitOn = 66;
    std::vector<uint32_t> colours;
    for (uint32_t stripe = 0; stripe < 64; ++stripe) // blues and greys, no green
        colours.push_back((0x40 + stripe) << 16 | (0x30 + stripe / 2) << 8 | (0x80 + stripe * 2));
    colours.insert(colours.end(), { 0xF0E8E0, 0x202020, 0xE0E0F0 });
    std::vector<IndexedFrame> frames;
    for (int frame = 0; frame < count; ++frame) {
        IndexedFrame shown { colours, std::vector<uint8_t>(kSide * kSide), 2 };
        const int squareX = frame * 7 % (kSide - kSquare);
        const int squareY = kTravelTop + frame * 3 % (kSide - 2 - kSquare - kTravelTop);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                uint8_t index = uint8_t((x + 2 * y) / 5 % 64);
                if (x >= squareX && x < squareX + kSquare && y >= squareY && y < squareY + kSquare)
                    index = kSquareColour;
                if (y >= kSide - 2 && x / kCell < 10)
                    index = (frame >> (x / kCell) & 1) ? kBitOn : kBitOff;
                shown.indices[size_t(y * kSide + x)] = index;
            }
        frames.push_back(std::move(shown));
    }
    return GifOfIndexedFrames(kSide, kSide, frames, 0);
}

// A still 1448 x 1448 picture of 200 colours, the largest square the game shows, in a file
// that says to loop for ever every 100 ms: one frame that never changes.
inline std::vector<uint8_t> LargeStill()
{
    constexpr int kSide = 1448;
    IndexedFrame still { {}, std::vector<uint8_t>(size_t(kSide) * kSide), 10 };
    for (uint32_t colour = 0; colour < 200; ++colour)
        still.colours.push_back((0x30 + colour) << 16 | 0x20 << 8 | (0xF0 - colour));
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            still.indices[size_t(y) * kSide + size_t(x)] = uint8_t(((x / 8) ^ (y / 8)) % 200);
    return GifOfIndexedFrames(kSide, kSide, { still }, 0);
}

} // namespace user_banners
