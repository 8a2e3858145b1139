// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small reader of the GIF byte stream that keeps every field as it was written, so that
// tests can check the structure itself rather than what a decoder makes of it.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace test_support {

using ByteBlock = std::vector<std::uint8_t>;

struct ExtensionRecord {
    std::uint8_t label = 0;
    std::vector<ByteBlock> subBlocks; // without the terminating empty block
};

struct ImageRecord {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::uint8_t packed = 0;
    std::uint8_t lzwMinimumCodeSize = 0;
    std::vector<ByteBlock> dataSubBlocks;
};

using GifRecord = std::variant<ExtensionRecord, ImageRecord>;

struct GifStream {
    std::string signature;
    int screenWidth = 0;
    int screenHeight = 0;
    std::uint8_t screenPacked = 0;
    std::uint8_t backgroundIndex = 0;
    std::uint8_t aspectByte = 0;
    std::vector<std::uint8_t> globalColourTable; // red, green, blue, entry after entry
    std::vector<GifRecord> records;
    std::size_t bytesAfterTrailer = 0;
};

// Throws std::runtime_error where the stream breaks off or holds an unknown record.
GifStream ReadGifStream(std::span<const std::uint8_t> bytes);

} // namespace test_support
