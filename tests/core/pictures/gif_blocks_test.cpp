// SPDX-License-Identifier: GPL-3.0-or-later
// The walk through a GIF's blocks that both checks of a picture share: each block in order,
// an image's fields as the bytes give them, and where the walk stops, however the bytes end.
#include "core/pictures/gif_blocks.h"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace zibrac {
namespace {

// A 300 × 2 screen with a global table of 2 colours, a graphic control, then one 1 × 1
// image at (258, 3) with a local table of 4 colours and one sub-block of data, then the
// trailer. The offsets below are where each part begins.
const std::vector<uint8_t> kGif = {
    'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0x02, 0x00, 0x80, 0, 0, // screen
    0, 0, 0, 255, 255, 255, // global colours
    0x21, 0xF9, 4, 0, 0, 0, 0, 0, // graphic control, at 19
    0x2C, 0x02, 0x01, 0x03, 0x00, 0x01, 0x00, 0x01, 0x00, 0x81, // image, at 27
    1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, // local colours, at 37
    2, // minimum code size, at 49
    2, 0x4C, 0x01, 0, // data, at 50
    0x3B, // trailer, at 54
};
constexpr size_t kImageAt = 27;
constexpr size_t kDataAt = 50;
constexpr size_t kTrailerAt = 54;

using Kind = GifBlockKind;

const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Extension:
        return "extension";
    case Kind::Image:
        return "image";
    case Kind::Trailer:
        return "trailer";
    case Kind::CutShort:
        return "cut short";
    case Kind::Unknown:
        return "unknown";
    }
    return "?";
}

// What a walk gives: each block's kind, and for an image whether its data is all there.
struct Step {
    Kind kind;
    bool dataComplete = false;
    bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* out)
{
    *out << NameOf(step.kind) << (step.kind == Kind::Image && !step.dataComplete ? " (cut)" : "");
}

std::vector<Step> Walk(const std::vector<uint8_t>& bytes, size_t count)
{
    GifBlockReader blocks(bytes.data(), bytes.size());
    std::vector<Step> steps;
    for (size_t i = 0; i < count; ++i) {
        const GifBlock block = blocks.Next();
        steps.push_back({ block.Kind, block.Kind == Kind::Image && block.DataComplete });
    }
    return steps;
}

std::vector<uint8_t> Changed(size_t at, uint8_t value)
{
    std::vector<uint8_t> bytes = kGif;
    bytes[at] = value;
    return bytes;
}

std::vector<uint8_t> CutAt(size_t size)
{
    return { kGif.begin(), kGif.begin() + static_cast<std::ptrdiff_t>(size) };
}

struct WalkCase {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<Step> steps; // the first four blocks the walk gives
};

void PrintTo(const WalkCase& walk, std::ostream* out)
{
    *out << walk.what;
}

class BlockWalk : public testing::TestWithParam<WalkCase> { };

// The walk ends at a trailer, at damage, or where the bytes run out, and stays there.
TEST_P(BlockWalk, GivesEachBlockInOrderAndStaysWhereItEnds)
{
    const WalkCase& walk = GetParam();
    EXPECT_EQ(Walk(walk.bytes, walk.steps.size()), walk.steps);
}

const Step kExtension { Kind::Extension };
const Step kWholeImage { Kind::Image, true };
const Step kCutImage { Kind::Image, false };
const Step kTrailer { Kind::Trailer };
const Step kCutShort { Kind::CutShort };
const Step kUnknown { Kind::Unknown };

INSTANTIATE_TEST_SUITE_P(Bytes, BlockWalk,
    testing::Values(WalkCase { "whole", kGif, { kExtension, kWholeImage, kTrailer, kTrailer } },
        WalkCase { "no more than the signature", CutAt(6),
            { kCutShort, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut in the global colours", CutAt(16),
            { kCutShort, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut before the first block", CutAt(19),
            { kCutShort, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut in the extension's head", CutAt(20),
            { kCutShort, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut in the extension's sub-block", CutAt(24),
            { kCutShort, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut before the extension's terminator", CutAt(26),
            { kCutShort, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut after the extension", CutAt(kImageAt),
            { kExtension, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut in the image descriptor", CutAt(kImageAt + 9),
            { kExtension, kCutShort, kCutShort, kCutShort } },
        WalkCase { "cut after the image descriptor", CutAt(kImageAt + 10),
            { kExtension, kCutImage, kCutShort, kCutShort } },
        WalkCase { "cut in the local colours", CutAt(45),
            { kExtension, kCutImage, kCutShort, kCutShort } },
        WalkCase { "cut before the minimum code size", CutAt(49),
            { kExtension, kCutImage, kCutShort, kCutShort } },
        WalkCase { "cut in the image data", CutAt(kDataAt + 2),
            { kExtension, kCutImage, kCutShort, kCutShort } },
        WalkCase { "cut before the data's terminator", CutAt(kDataAt + 3),
            { kExtension, kCutImage, kCutShort, kCutShort } },
        WalkCase { "cut before the trailer", CutAt(kTrailerAt),
            { kExtension, kWholeImage, kCutShort, kCutShort } },
        WalkCase { "no GIF block after the screen", Changed(19, 0x42),
            { kUnknown, kUnknown, kUnknown, kUnknown } },
        WalkCase { "no GIF block after the extension", Changed(kImageAt, 0x00),
            { kExtension, kUnknown, kUnknown, kUnknown } },
        // A sub-block announcing more bytes than are left runs the walk out of them.
        WalkCase { "a sub-block longer than the rest", Changed(kDataAt, 200),
            { kExtension, kCutImage, kCutShort, kCutShort } },
        // Without the local table flag its colours are read as the image's data, whose
        // sub-blocks then run on past the bytes.
        WalkCase { "the local table unannounced", Changed(kImageAt + 9, 0x01),
            { kExtension, kCutImage, kCutShort, kCutShort } }));

TEST(GifBlocks, AnImageGivesItsPlaceSizeAndDataAsItsBytesSay)
{
    GifBlockReader blocks(kGif.data(), kGif.size());
    EXPECT_EQ(blocks.ScreenWidth(), 300u);
    EXPECT_EQ(blocks.ScreenHeight(), 2u);
    ASSERT_EQ(blocks.Next().Kind, Kind::Extension);
    const GifBlock image = blocks.Next();
    ASSERT_EQ(image.Kind, Kind::Image);
    EXPECT_EQ(image.Left, 258u);
    EXPECT_EQ(image.Top, 3u);
    EXPECT_EQ(image.Width, 1u);
    EXPECT_EQ(image.Height, 1u);
    EXPECT_TRUE(image.DataComplete);
    EXPECT_EQ(image.MinimumCodeSize, 2);
    EXPECT_EQ(image.DataBegin, kDataAt);
    EXPECT_EQ(image.DataEnd, kTrailerAt);
}

TEST(GifBlocks, TheFieldsAreLittleEndianWords)
{
    std::vector<uint8_t> bytes = kGif;
    const std::vector<uint8_t> fields { 0xFF, 0xFF, 0x00, 0x10, 0x34, 0x12, 0x01, 0x80 };
    std::copy(fields.begin(), fields.end(), bytes.begin() + kImageAt + 1);
    bytes[6] = 0x00;
    bytes[7] = 0x10;
    bytes[8] = 0xFF;
    bytes[9] = 0x00;
    GifBlockReader blocks(bytes.data(), bytes.size());
    EXPECT_EQ(blocks.ScreenWidth(), 4096u);
    EXPECT_EQ(blocks.ScreenHeight(), 255u);
    blocks.Next();
    const GifBlock image = blocks.Next();
    EXPECT_EQ(image.Left, 65535u);
    EXPECT_EQ(image.Top, 4096u);
    EXPECT_EQ(image.Width, 0x1234u);
    EXPECT_EQ(image.Height, 0x8001u);
}

TEST(GifBlocks, BytesTooFewForTheScreenGiveNoScreenAndNoBlock)
{
    GifBlockReader blocks(kGif.data(), 12);
    EXPECT_EQ(blocks.ScreenWidth(), 0u);
    EXPECT_EQ(blocks.ScreenHeight(), 0u);
    EXPECT_EQ(blocks.Next().Kind, Kind::CutShort);
    GifBlockReader none(nullptr, 0);
    EXPECT_EQ(none.Next().Kind, Kind::CutShort);
}

} // namespace
} // namespace zibrac
