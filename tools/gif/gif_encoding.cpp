// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_encoding.h"

#include <algorithm>
#include <array>
#include <gif_lib.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace zibrac::pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes a picture description as GIF bytes in memory. giflib writes through a callback that
// appends to the vector whose address is kept in UserData, so that vector has to outlive the
// handle. EncodeGif sets the order the format needs: screen descriptor with the shared palette,
// loop extension if wanted, then a graphic control directly before each image, and the trailer at
// closing. A failing step throws, and the handle's deleter then frees giflib's state.
int AppendToBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* bytes = static_cast<Bytes*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
}

// GifErrorString gives null for a code it does not know, and a std::string must not be built from
// null.
[[noreturn]] void Fail(const char* step, int errorCode)
{
    const char* reason = GifErrorString(errorCode);
    throw std::runtime_error(
        std::string("giflib ") + step + ": " + (reason != nullptr ? reason : "unknown error"));
}

// giflib calls return only success or failure; the cause stays in the handle's Error field.
void Check(GifFileType* gif, int result, const char* step)
{
    if (result != GIF_OK)
        Fail(step, gif->Error);
}

struct ColourMapFree {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, ColourMapFree>;

ColourMap MakeColourMap(const std::vector<Rgb>& palette)
{
    std::vector<GifColorType> colours;
    for (const Rgb& rgb : palette)
        colours.push_back({ rgb.red, rgb.green, rgb.blue });
    // giflib copies the colours into its own map, so the local vector may go at the end of this
    // function.
    ColourMap map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data()));
    if (!map)
        throw std::runtime_error("giflib: a palette needs a power of two entries, 2 to 256");
    return map;
}

// Closing writes the trailer; giflib frees the handle whether or not that worked.
struct GifClose {
    // The error is dropped here because this deleter may run while an exception is unwinding;
    // Close reports it on the normal path.
    void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifClose>;

GifHandle OpenInto(Bytes& bytes)
{
    int error = 0;
    GifHandle gif(EGifOpen(&bytes, AppendToBytes, &error));
    if (!gif)
        Fail("open", error);
    return gif;
}

void PutScreen(GifFileType* gif, const GifDescription& description)
{
    // giflib writes the version with the screen descriptor, before any extension has been
    // seen, and would make it "GIF87a".
    EGifSetGifVersion(gif, true);
    const ColourMap map = MakeColourMap(description.palette);
    Check(gif,
        EGifPutScreenDesc(gif, description.width, description.height,
            description.colourResolutionBits, description.backgroundIndex, map.get()),
        "screen descriptor");
}

void PutLoopForever(GifFileType* gif)
{
    static const std::array<GifByteType, 11> identity
        = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
    // Sub-block 1 holds the loop count, little-endian; 0 repeats for ever.
    static const std::array<GifByteType, 3> loopCount = { 1, 0, 0 };
    // giflib puts a length byte before each block, so the arrays hold the payload alone; the
    // trailer ends the chain of sub-blocks.
    Check(gif, EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "application leader");
    Check(gif, EGifPutExtensionBlock(gif, identity.size(), identity.data()), "application id");
    Check(gif, EGifPutExtensionBlock(gif, loopCount.size(), loopCount.data()), "loop count");
    Check(gif, EGifPutExtensionTrailer(gif), "application trailer");
}

void PutGraphicControl(GifFileType* gif, const GifFrame& frame)
{
    // For disposal 2, a delay of 10 and transparent index 0, the packed block is 9, 10, 0, 0: the
    // 9 is 2 shifted left by two plus the transparency flag. Index 0 is a real palette entry, so
    // it does not turn transparency off.
    GraphicsControlBlock control {};
    control.DisposalMode = static_cast<int>(frame.disposal);
    control.UserInputFlag = false;
    control.DelayTime = frame.delayHundredths;
    control.TransparentColor = frame.transparentIndex;
    std::array<GifByteType, 4> block {};
    const auto length = EGifGCBToExtension(&control, block.data());
    Check(gif,
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), block.data()),
        "graphic control");
}

void PutImage(GifFileType* gif, const GifDescription& description, const GifFrame& frame)
{
    // The row copies below rely on this size; widening before multiplying keeps the product out of
    // int arithmetic.
    if (frame.pixels.size() != static_cast<std::size_t>(description.width) * description.height)
        throw std::runtime_error("a frame's pixels do not fill the screen");
    // Not interlaced, so rows go in from top to bottom; without a local map the frame uses the
    // screen's palette.
    Check(gif, EGifPutImageDesc(gif, 0, 0, description.width, description.height, false, nullptr),
        "image descriptor");
    // giflib masks the pixels of the row it is given in place, so it gets a copy.
    std::vector<GifPixelType> row(description.width);
    for (int y = 0; y < description.height; ++y) {
        const auto first
            = frame.pixels.begin() + static_cast<std::ptrdiff_t>(y) * description.width;
        std::copy(first, first + description.width, row.begin());
        Check(gif, EGifPutLine(gif, row.data(), description.width), "image row");
    }
}

void Close(GifHandle gif)
{
    int error = 0;
    // release() gives up ownership first, so the deleter cannot close the same handle again.
    if (EGifCloseFile(gif.release(), &error) != GIF_OK)
        Fail("close", error);
}

} // namespace

std::vector<std::uint8_t> EncodeGif(const GifDescription& description)
{
    Bytes bytes;
    GifHandle gif = OpenInto(bytes);
    PutScreen(gif.get(), description);
    if (description.loopsForever)
        PutLoopForever(gif.get());
    for (const GifFrame& frame : description.frames) {
        PutGraphicControl(gif.get(), frame);
        PutImage(gif.get(), description, frame);
    }
    // The trailer has to be in the vector before it is returned, so closing is not left to the
    // destructor.
    Close(std::move(gif));
    return bytes;
}

} // namespace zibrac::pictures
