// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// One frame of a test GIF: where it stands on the logical screen and its size.
struct PlacedFrame {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// A GIF of the given logical screen and frames, each frame's data a single sub-block: what
// the bounds read. Each frame's data is the codes of a single pixel, so a GIF of 1 × 1
// frames is whole.
inline std::vector<uint8_t> GifOfPlacedFrames(
    uint32_t screenWidth, uint32_t screenHeight, const std::vector<PlacedFrame>& frames)
{
    const auto little = [](std::vector<uint8_t>& out, uint32_t value) {
        out.push_back(uint8_t(value));
        out.push_back(uint8_t(value >> 8));
    };
    std::vector<uint8_t> out { 'G', 'I', 'F', '8', '9', 'a' };
    little(out, screenWidth);
    little(out, screenHeight);
    out.insert(out.end(), { 0, 0, 0 });
    for (const PlacedFrame& frame : frames) {
        out.insert(out.end(), { 0x21, 0xF9, 4, 0, 0, 0, 0, 0 }); // a graphic control
        out.push_back(0x2C);
        little(out, frame.left);
        little(out, frame.top);
        little(out, frame.width);
        little(out, frame.height);
        out.insert(out.end(), { 0, 2, 2, 0x4C, 0x01, 0 });
    }
    out.push_back(0x3B);
    return out;
}

// The same with every frame at the screen's origin, given as width and height.
inline std::vector<uint8_t> GifOfFrames(
    uint32_t screenWidth, uint32_t screenHeight, std::vector<std::pair<uint32_t, uint32_t>> frames)
{
    std::vector<PlacedFrame> placed;
    for (const auto& [width, height] : frames)
        placed.push_back({ 0, 0, width, height });
    return GifOfPlacedFrames(screenWidth, screenHeight, placed);
}
