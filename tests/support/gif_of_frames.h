// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// One frame of a test GIF: where it stands on the logical screen and its size.
struct PlacedFrame {
    uint32_t left = 0;
    uint32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// A GIF's 16-bit field, low byte first.
inline void AppendLittleEndian(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

// A GIF89a's signature and logical screen, without a screen colour table.
inline std::vector<uint8_t> GifScreen(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> out { 'G', 'I', 'F', '8', '9', 'a' };
    AppendLittleEndian(out, width);
    AppendLittleEndian(out, height);
    out.insert(out.end(), { 0, 0, 0 });
    return out;
}

// A GIF of the given logical screen and frames, each frame's data a single sub-block: what
// the bounds read. Each frame's data is the codes of a single pixel, so a GIF of 1 × 1
// frames is whole.
inline std::vector<uint8_t> GifOfPlacedFrames(
    uint32_t screenWidth, uint32_t screenHeight, const std::vector<PlacedFrame>& frames)
{
    std::vector<uint8_t> out = GifScreen(screenWidth, screenHeight);
    for (const PlacedFrame& frame : frames) {
        out.insert(out.end(), { 0x21, 0xF9, 4, 0, 0, 0, 0, 0 }); // a graphic control
        out.push_back(0x2C);
        AppendLittleEndian(out, frame.left);
        AppendLittleEndian(out, frame.top);
        AppendLittleEndian(out, frame.width);
        AppendLittleEndian(out, frame.height);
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

// One frame of a GIF written whole: its own colour table (at most 256 colours, 0xRRGGBB),
// one colour index per pixel of the screen, row by row, and its delay.
struct IndexedFrame {
    std::vector<uint32_t> colours;
    std::vector<uint8_t> indices;
    uint32_t hundredths = 10;
};

// The codes of a frame's indices in a GIF's compression, packed lowest bits first into
// sub-blocks of 255 bytes, the empty sub-block that ends them included. A whole compressor,
// not one code a pixel, so that a file of many frames has the size such a file has.
inline std::vector<uint8_t> CompressedIndices(const std::vector<uint8_t>& indices, int codeBits)
{
    const uint32_t clear = 1u << codeBits, end = clear + 1;
    std::vector<uint8_t> packed;
    uint64_t pending = 0;
    int pendingBits = 0;
    uint32_t next = 0;
    int width = 0;
    const auto putCode = [&](uint32_t code) {
        // The decoder widens its codes one code later than the compressor adds an entry.
        while (width < 12 && (next - 1) >= (1u << width))
            ++width;
        pending |= uint64_t { code } << pendingBits;
        pendingBits += width;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            packed.push_back(uint8_t(pending));
    };
    std::unordered_map<uint32_t, uint32_t> table; // (prefix code << 8 | index) to code
    const auto restart = [&] {
        next = end + 1;
        width = codeBits + 1;
        table.clear();
    };
    restart();
    putCode(clear);
    size_t at = 0;
    while (at < indices.size()) {
        uint32_t prefix = indices[at++];
        for (auto found = table.end();
             at < indices.size() && (found = table.find(prefix << 8 | indices[at])) != table.end();
             ++at)
            prefix = found->second;
        putCode(prefix);
        if (at < indices.size())
            table[prefix << 8 | indices[at]] = next++;
        if (next == 4000) { // well before the decoder's table is full
            putCode(clear);
            restart();
        }
    }
    ++next; // the decoder adds an entry at the last code all the same
    putCode(end);
    if (pendingBits > 0)
        packed.push_back(uint8_t(pending));
    std::vector<uint8_t> blocks;
    for (size_t from = 0; from < packed.size(); from += 255) {
        const size_t size = std::min<size_t>(255, packed.size() - from);
        blocks.push_back(uint8_t(size));
        blocks.insert(
            blocks.end(), packed.begin() + long(from), packed.begin() + long(from + size));
    }
    blocks.push_back(0);
    return blocks;
}

// A GIF89a of frames covering the whole screen, each with its own colour table, shown
// without transparency and left in place; looping as given (no application extension when
// loops is negative, 0 for ever).
inline std::vector<uint8_t> GifOfIndexedFrames(
    uint32_t width, uint32_t height, const std::vector<IndexedFrame>& frames, int loops)
{
    std::vector<uint8_t> out = GifScreen(width, height);
    if (loops >= 0) {
        const char* kind = "NETSCAPE2.0";
        out.insert(out.end(), { 0x21, 0xFF, 11 });
        out.insert(out.end(), kind, kind + 11);
        out.insert(out.end(), { 3, 1 });
        AppendLittleEndian(out, uint32_t(loops));
        out.push_back(0);
    }
    for (const IndexedFrame& frame : frames) {
        out.insert(out.end(), { 0x21, 0xF9, 4, 0x04 }); // left in place
        AppendLittleEndian(out, frame.hundredths);
        out.insert(out.end(), { 0, 0 });
        out.push_back(0x2C);
        AppendLittleEndian(out, 0);
        AppendLittleEndian(out, 0);
        AppendLittleEndian(out, width);
        AppendLittleEndian(out, height);
        int tableBits = 1;
        while ((1u << tableBits) < frame.colours.size())
            ++tableBits;
        out.push_back(uint8_t(0x80 | (tableBits - 1)));
        for (uint32_t entry = 0; entry < (1u << tableBits); ++entry) {
            const uint32_t colour = entry < frame.colours.size() ? frame.colours[entry] : 0;
            out.insert(out.end(), { uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour) });
        }
        const int codeBits = std::max(tableBits, 2);
        out.push_back(uint8_t(codeBits));
        const std::vector<uint8_t> data = CompressedIndices(frame.indices, codeBits);
        out.insert(out.end(), data.begin(), data.end());
    }
    out.push_back(0x3B);
    return out;
}
