// SPDX-License-Identifier: GPL-3.0-or-later
// Walks the committed pictures byte by byte and checks every field the game and the GIF
// readers depend on.

#include "gif_stream.h"
#include "support/carrier_text.h"
#include "support/picture_cases.h"

#include <gtest/gtest.h>
#include <string>

namespace test_support {
namespace {

// Compares each committed picture with the values its PictureCase expects. The fixture turns the
// picture's hex text into bytes and those into a GifStream, anew for every test, and the
// parameterised tests then check the screen, the record order, the loop block, the frames and the
// end of the stream. The palette tests at the end load two pictures by themselves and look at
// colours the fixture does not check.
constexpr int kApplicationLabel = 0xFF;
constexpr int kGraphicControlLabel = 0xF9;
constexpr int kImageMark = 0x2C;

GifStream CommittedStream(const PictureCase& picture)
{
    return ReadGifStream(HexBytes(FileText(CommittedCarrierPath(picture))));
}

// Gives every record one int, an extension its label and an image its separator byte, so that the
// order of a whole stream can be compared as a plain list.
int MarkOf(const GifRecord& record)
{
    if (const auto* extension = std::get_if<ExtensionRecord>(&record))
        return extension->label;
    return kImageMark;
}

// Joins two bytes, low byte first: 0x0A, 0x00 gives 10. Nothing checks the offset here, so the
// caller must have made sure that the block holds offset + 2 bytes.
int WordAt(const ByteBlock& block, std::size_t offset)
{
    return block[offset] | (block[offset + 1] << 8);
}

class GifStructure : public ::testing::TestWithParam<PictureCase> {
protected:
    // Members are initialised in the order they are declared, so picture has to stay above stream,
    // which is built from it.
    const PictureCase& picture = GetParam();
    const GifStream stream = CommittedStream(picture);

    // The pointers lead into stream.records and are valid as long as the fixture lives. An image's
    // mark is 0x2C, so only extensions pass the comparison and std::get cannot throw.
    std::vector<const ExtensionRecord*> GraphicControls() const
    {
        std::vector<const ExtensionRecord*> controls;
        for (const GifRecord& record : stream.records)
            if (MarkOf(record) == kGraphicControlLabel)
                controls.push_back(&std::get<ExtensionRecord>(record));
        return controls;
    }

    std::vector<const ImageRecord*> Images() const
    {
        std::vector<const ImageRecord*> images;
        for (const GifRecord& record : stream.records)
            if (const auto* image = std::get_if<ImageRecord>(&record))
                images.push_back(image);
        return images;
    }
};

TEST_P(GifStructure, HeaderAndLogicalScreen)
{
    EXPECT_EQ(stream.signature, "GIF89a");
    EXPECT_EQ(stream.screenWidth, picture.width);
    EXPECT_EQ(stream.screenHeight, picture.height);
    EXPECT_TRUE(stream.screenPacked & 0x80) << "global colour table flag";
    // The three bits hold the resolution minus one: a packed byte of 0x91 has 1 there, which means
    // 2 bits.
    EXPECT_EQ(((stream.screenPacked >> 4) & 0x07) + 1, picture.colourResolutionBits);
    EXPECT_FALSE(stream.screenPacked & 0x08) << "sort flag";
    // The same 0x91 has 1 in its low three bits, so 2 << 1 = 4 table entries.
    EXPECT_EQ(2 << (stream.screenPacked & 0x07), picture.colourTableEntries);
    EXPECT_EQ(stream.globalColourTable.size(), 3u * picture.colourTableEntries);
    EXPECT_EQ(stream.backgroundIndex, picture.backgroundIndex);
    EXPECT_EQ(stream.aspectByte, 0);
}

// The loop block, when there is one, comes first; then each image after its own graphic
// control, and no comment or any other extension.
TEST_P(GifStructure, RecordsComeInOrder)
{
    // A looping picture of two frames expects FF, F9, 2C, F9, 2C. Comparing the whole list also
    // catches a surplus, missing or misplaced record.
    std::vector<int> expected;
    if (picture.loopsForever)
        expected.push_back(kApplicationLabel);
    for (int frame = 0; frame < picture.frameCount; ++frame) {
        expected.push_back(kGraphicControlLabel);
        expected.push_back(kImageMark);
    }
    std::vector<int> actual;
    for (const GifRecord& record : stream.records)
        actual.push_back(MarkOf(record));
    EXPECT_EQ(actual, expected);
}

TEST_P(GifStructure, LoopBlockRepeatsForEver)
{
    if (!picture.loopsForever)
        GTEST_SKIP() << "a still picture has no loop block";
    // These have to be ASSERTs: front(), the pointer and the two sub-blocks are used right after
    // them, and an EXPECT would carry on into undefined behaviour.
    ASSERT_FALSE(stream.records.empty());
    const auto* loop = std::get_if<ExtensionRecord>(&stream.records.front());
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(loop->subBlocks.size(), 2u);
    EXPECT_EQ(std::string(loop->subBlocks[0].begin(), loop->subBlocks[0].end()), "NETSCAPE2.0");
    EXPECT_EQ(loop->subBlocks[1], (ByteBlock { 1, 0, 0 })) << "sub-block 1, loop count 0";
}

TEST_P(GifStructure, GraphicControlOfEveryFrame)
{
    const auto controls = GraphicControls();
    // Without this count the loop below would pass silently for a picture that has no graphic
    // controls at all.
    ASSERT_EQ(controls.size(), static_cast<std::size_t>(picture.frameCount));
    for (std::size_t frame = 0; frame < controls.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        ASSERT_EQ(controls[frame]->subBlocks.size(), 1u);
        const ByteBlock& block = controls[frame]->subBlocks.front();
        // Makes the unchecked reads up to block[3] below valid.
        ASSERT_EQ(block.size(), 4u);
        const bool last = frame + 1 == controls.size();
        // The last frame has a disposal of its own, and the single frame of a still picture counts
        // as the last. The value sits from bit 2 upwards, so a disposal of 2 with the transparency
        // bit makes (2 << 2) | 1 = 9.
        const int disposal = last ? kLastDisposal : kMiddleDisposal;
        // Reserved bits clear, no user input, transparency on.
        EXPECT_EQ(block[0], (disposal << 2) | 0x01);
        EXPECT_EQ(WordAt(block, 1), picture.delayHundredths);
        EXPECT_EQ(block[3], picture.transparentIndex);
    }
}

TEST_P(GifStructure, EveryImageCoversTheScreen)
{
    const auto images = Images();
    ASSERT_EQ(images.size(), static_cast<std::size_t>(picture.frameCount));
    for (std::size_t frame = 0; frame < images.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        const ImageRecord& image = *images[frame];
        EXPECT_EQ(image.left, 0);
        EXPECT_EQ(image.top, 0);
        EXPECT_EQ(image.width, picture.width);
        EXPECT_EQ(image.height, picture.height);
        EXPECT_FALSE(image.packed & 0x80) << "local colour table";
        EXPECT_FALSE(image.packed & 0x40) << "interlace";
        EXPECT_EQ(image.lzwMinimumCodeSize, picture.lzwMinimumCodeSize);
        // Only the presence of pixel data is checked here; the sub-blocks are not decompressed.
        EXPECT_FALSE(image.dataSubBlocks.empty());
    }
}

TEST_P(GifStructure, TrailerEndsTheFile)
{
    EXPECT_EQ(stream.bytesAfterTrailer, 0u);
}

INSTANTIATE_TEST_SUITE_P(GamePictures, GifStructure, ::testing::ValuesIn(kPictureCases));

struct Colour {
    int red, green, blue;
};

// Entries are three bytes each, so index 3 reads bytes 9, 10 and 11. The table must hold 3 *
// (index + 1) bytes, since the access is unchecked.
Colour ColourAt(const GifStream& stream, int index)
{
    const auto& table = stream.globalColourTable;
    return { table[3 * index], table[3 * index + 1], table[3 * index + 2] };
}

bool IsWhite(Colour colour)
{
    return colour.red == 255 && colour.green == 255 && colour.blue == 255;
}

TEST(GifPalette, BallBackgroundIsWhite)
{
    EXPECT_TRUE(IsWhite(ColourAt(CommittedStream(kBallCase), 0)));
}

TEST(GifPalette, BannerIsGreenOnWhite)
{
    const GifStream stream = CommittedStream(kBannerCase);
    const Colour green = ColourAt(stream, 0);
    // Green has to lead both other channels by more than 60, which leaves the exact shade open but
    // rules out a grey or white entry.
    EXPECT_GT(green.green, green.red + 60);
    EXPECT_GT(green.green, green.blue + 60);
    for (int index = 1; index <= 3; ++index)
        EXPECT_TRUE(IsWhite(ColourAt(stream, index))) << "index " << index;
}

} // namespace
} // namespace test_support
