// SPDX-License-Identifier: GPL-3.0-or-later
#include "giflib_decoding.h"

#include <algorithm>
#include <gif_lib.h>
#include <stdexcept>
#include <string>

namespace test_support {
namespace {

// Decodes a GIF held in memory with giflib and copies the result into a DecodedGif, which owns its
// data. DecodeWithGiflib opens the source through a read callback, slurps all frames, copies them
// and only then closes the handle. A failure at the open or read step ends in a
// std::runtime_error.
struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* into, int wanted)
{
    auto* source = static_cast<MemorySource*>(gif->UserData);
    // Position never passes the size, so the subtraction cannot wrap; at the end the count is 0,
    // which giflib takes as a failed read.
    const std::size_t count
        = std::min<std::size_t>(wanted, source->bytes.size() - source->position);
    std::copy_n(source->bytes.begin() + source->position, count, into);
    source->position += count;
    return static_cast<int>(count);
}

[[noreturn]] void Fail(const char* step, int error)
{
    // GifErrorString returns null for a code it does not know.
    const char* reason = GifErrorString(error);
    throw std::runtime_error(
        std::string("giflib ") + step + ": " + (reason ? reason : "unknown error"));
}

DecodedGif Copied(const GifFileType& gif)
{
    DecodedGif decoded;
    decoded.width = gif.SWidth;
    decoded.height = gif.SHeight;
    if (gif.SColorMap != nullptr)
        for (int i = 0; i < gif.SColorMap->ColorCount; ++i) {
            const GifColorType& colour = gif.SColorMap->Colors[i];
            decoded.palette.push_back({ colour.Red, colour.Green, colour.Blue });
        }
    for (int i = 0; i < gif.ImageCount; ++i) {
        const SavedImage& image = gif.SavedImages[i];
        const auto size = static_cast<std::size_t>(image.ImageDesc.Width) * image.ImageDesc.Height;
        // RasterBits has one byte per pixel and belongs to giflib, so it is copied before the
        // close frees it.
        decoded.frames.emplace_back(image.RasterBits, image.RasterBits + size);
    }
    return decoded;
}

} // namespace

DecodedGif DecodeWithGiflib(std::span<const std::uint8_t> bytes)
{
    MemorySource source { bytes };
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadFromMemory, &error);
    if (gif == nullptr)
        Fail("open", error);
    if (DGifSlurp(gif) != GIF_OK) {
        // The error code lives in the handle, so it is saved before the close.
        const int slurpError = gif->Error;
        DGifCloseFile(gif, nullptr);
        Fail("read", slurpError);
    }
    DecodedGif decoded = Copied(*gif);
    DGifCloseFile(gif, nullptr);
    return decoded;
}

} // namespace test_support
