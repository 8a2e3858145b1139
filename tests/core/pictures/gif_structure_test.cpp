// SPDX-License-Identifier: GPL-3.0-or-later
// The structural check that refuses a GIF cut short: every proper prefix of a real picture
// fails it, the whole picture passes.
#include "core/pictures/gif_structure.h"
#include "support/committed_pictures.h"
#include "support/gif_of_frames.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zibrac {
namespace {

// Holds two committed pictures and a set of built streams against the GIF checks. The
// parameterized tests load a picture by name, then cut it, lengthen it or overwrite its middle,
// and compare the verdicts of IsCompleteGif and CheckGifStream; the second is needed because a
// plain false cannot tell a stream cut short from a damaged one. The bounds test builds its GIFs
// from screen and frame sizes alone and compares the exact refusal CheckGifBounds gives. The tests
// share no state, since the bytes are loaded or built anew in the test that changes them.
class CommittedGif : public testing::TestWithParam<const char*> { };

TEST_P(CommittedGif, IsCompleteAndNoneOfItsPrefixesIs)
{
    const std::vector<uint8_t> bytes = CommittedPicture(GetParam());
    // The whole picture has to pass first: a check that refused everything would also refuse the
    // prefixes below.
    ASSERT_TRUE(IsCompleteGif(bytes.data(), bytes.size()));
    // Every cut through the first two thousand bytes and the last thousand, where the
    // headers and the trailer lie, and a cut every few bytes in between.
    const size_t stride = std::max<size_t>(1, bytes.size() / 4000);
    // The length stops one short of the size, so the longest prefix lacks only the last byte.
    // Below 8000 bytes the stride is 1 and no cut is skipped; at 20000 bytes it is 5.
    for (size_t length = 0; length < bytes.size(); ++length) {
        if (length > 2000 && length + 1000 < bytes.size() && length % stride != 0)
            continue;
        ASSERT_FALSE(IsCompleteGif(bytes.data(), length)) << "cut at " << length;
        // Sound as far as it goes, once the signature is there: cut short, not damaged.
        ASSERT_EQ(CheckGifStream(bytes.data(), length),
            length < 6 ? GifStream::Damaged : GifStream::CutShort)
            << "cut at " << length;
    }
}

TEST_P(CommittedGif, IsWholeWhateverFollowsItsTrailer)
{
    std::vector<uint8_t> bytes = CommittedPicture(GetParam());
    // 0x2C opens an image block and 0x3B is a trailer, so a walk that read on past the first
    // trailer would meet what look like further blocks. The four runs add 20000 bytes in all.
    for (const uint8_t junk : { 0x00, 0x2C, 0x3B, 0xFF })
        bytes.insert(bytes.end(), 5000, junk);
    EXPECT_EQ(CheckGifStream(bytes.data(), bytes.size()), GifStream::Whole);
}

TEST_P(CommittedGif, DamagedPictureDataIsRefused)
{
    std::vector<uint8_t> bytes = CommittedPicture(GetParam());
    const size_t middle = bytes.size() / 2;
    // The writes are unchecked, so a picture used here must hold at least 127 bytes for the 64
    // from its middle to fit.
    for (size_t i = middle; i < middle + 64; ++i)
        bytes[i] = 0xFF;
    EXPECT_FALSE(IsCompleteGif(bytes.data(), bytes.size()));
    // The trailer is still in place and no byte is missing, so the verdict has to be damage and
    // not a cut.
    EXPECT_EQ(CheckGifStream(bytes.data(), bytes.size()), GifStream::Damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CommittedGif, testing::Values("balgreen.gif.hex", "Animation1.gif.hex"));

TEST(GifStructure, SignatureTellsAGifFromAnythingElse)
{
    // The length goes along with the pointer, so texts shorter than a signature, such as "GIF" and
    // the empty one, have to be refused by their size.
    const auto check = [](const std::string& text) {
        return HasGifSignature(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    EXPECT_TRUE(check("GIF89a..."));
    EXPECT_TRUE(check("GIF87a"));
    EXPECT_FALSE(check("GIF88a"));
    EXPECT_FALSE(check("\x89PNG\r\n"));
    EXPECT_FALSE(check("GIF"));
    EXPECT_FALSE(check(""));
}

TEST(GifStructure, ABlockThatIsNoGifBlockIsDamage)
{
    std::vector<uint8_t> bytes = CommittedPicture("balgreen.gif.hex");
    // The signature takes 6 bytes and the screen's fields 7, then come 3 bytes a colour: 13 + 768
    // puts the first block at 781. Another picture with a smaller table would need another offset.
    constexpr size_t kFirstBlock = 13 + 3 * 256; // after the screen and its 256 colours
    bytes[kFirstBlock] = 0x42;
    EXPECT_FALSE(IsCompleteGif(bytes.data(), bytes.size()));
    EXPECT_EQ(CheckGifStream(bytes.data(), bytes.size()), GifStream::Damaged);
}

TEST(GifStructure, AStreamWithoutAnImageIsIncomplete)
{
    // A 1 × 1 screen whose flags announce no global table, so the trailer follows at once, at
    // offset 13. The stream ends properly, and more bytes could not supply the image: damaged, not
    // cut short.
    const uint8_t screenOnly[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B };
    EXPECT_FALSE(IsCompleteGif(screenOnly, sizeof screenOnly));
    EXPECT_EQ(CheckGifStream(screenOnly, sizeof screenOnly), GifStream::Damaged);
}

struct BoundsCase {
    const char* what;
    std::vector<uint8_t> gif;
    GifRefusal refusal;
};

// The frame's numbers are its left, top, width and height, so { 2000, 1000, 1, 1 } is one pixel
// whose edges reach 2001 × 1001.
std::vector<PlacedFrame> Placed(size_t count, PlacedFrame frame)
{
    return std::vector<PlacedFrame>(count, frame);
}

// Takes the first list by value and appends to that copy, which lets a case put cheap frames ahead
// of costly ones.
std::vector<PlacedFrame> operator+(
    std::vector<PlacedFrame> first, const std::vector<PlacedFrame>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

TEST(GifBounds, APictureTooCostlyToShowIsRefusedBeforeDecoding)
{
    using Frames = std::vector<std::pair<uint32_t, uint32_t>>;
    // The pairs around a limit pin it from both sides. 2048 × 1024 is 2097152 pixels and passes,
    // 2048 × 1025 is refused. Four frames of that largest size, 8388608 pixels together, pass,
    // while nine of 1024 × 1024, 9437184, do not. Nine 1 × 1 frames on a 1024 × 1024 screen are
    // refused just the same, so a frame costs the screen's area even when it is tiny. A frame at
    // (2048, 1024) reaches 2049 × 1025, which is too many pixels though its own size is 1 × 1.
    const BoundsCase cases[] = {
        { "a 65535 × 65535 screen", GifOfFrames(65535, 65535, Frames { { 1, 1 } }),
            GifRefusal::ScreenTooLarge },
        { "a screen one pixel too wide", GifOfFrames(kMaximumGifSide + 1, 1, Frames { { 1, 1 } }),
            GifRefusal::ScreenTooLarge },
        { "a screen of too many pixels", GifOfFrames(2048, 1025, Frames { { 1, 1 } }),
            GifRefusal::ScreenTooLarge },
        { "a 16384-wide image", GifOfFrames(42, 42, Frames { { 16384, 1 } }),
            GifRefusal::FrameTooLarge },
        { "a 4000 × 4000 image", GifOfFrames(4000, 1, Frames { { 4000, 4000 } }),
            GifRefusal::FrameTooLarge },
        { "too many frames", GifOfFrames(1, 1, Frames(kMaximumGifFrames + 1, { 1, 1 })),
            GifRefusal::TooManyFrames },
        { "frames too many pixels together", GifOfFrames(1024, 1024, Frames(9, { 1, 1 })),
            GifRefusal::TooManyPixels },
        { "frames larger than the screen", GifOfFrames(1, 1, Frames(9, { 1024, 1024 })),
            GifRefusal::TooManyPixels },
        { "the largest screen and frames allowed",
            GifOfFrames(2048, 1024, Frames(4, { 2048, 1024 })), GifRefusal::None },
        { "as many frames as allowed", GifOfFrames(64, 64, Frames(kMaximumGifFrames, { 64, 64 })),
            GifRefusal::None },
        { "a screen too tall but not too wide",
            GifOfFrames(1, kMaximumGifSide + 1, Frames { { 1, 1 } }), GifRefusal::ScreenTooLarge },
        { "a frame too tall but not too wide",
            GifOfFrames(42, 42, Frames { { 1, kMaximumGifSide + 1 } }), GifRefusal::FrameTooLarge },
        // A side of the screen at 0 is the first frame's, as far as its edge reaches.
        { "1000 pixels at (2000, 1000) on a 0 × 0 screen",
            GifOfPlacedFrames(0, 0, Placed(1000, { 2000, 1000, 1, 1 })),
            GifRefusal::TooManyPixels },
        { "1000 pixels at top 1000 on a 2000 × 0 screen",
            GifOfPlacedFrames(2000, 0, Placed(1000, { 0, 1000, 1, 1 })),
            GifRefusal::TooManyPixels },
        { "a 0 × 0 screen made too wide by its first frame",
            GifOfPlacedFrames(0, 0, Placed(1, { kMaximumGifSide, 0, 1, 1 })),
            GifRefusal::ScreenTooLarge },
        { "a screen side at 0 made too many pixels by the first frame",
            GifOfPlacedFrames(2048, 0, Placed(1, { 0, 1024, 1, 1 })), GifRefusal::ScreenTooLarge },
        { "a 0 × 0 screen as large as its first frame may make it",
            GifOfPlacedFrames(0, 0, Placed(4, { 2047, 1023, 1, 1 })), GifRefusal::None },
        // Any frame, as far as its right and bottom edges reach.
        { "a frame whose right edge passes the side",
            GifOfPlacedFrames(42, 42, Placed(1, { kMaximumGifSide, 0, 1, 1 })),
            GifRefusal::FrameTooLarge },
        { "a frame whose bottom edge passes the side",
            GifOfPlacedFrames(42, 42, Placed(1, { 0, kMaximumGifSide, 1, 1 })),
            GifRefusal::FrameTooLarge },
        { "a frame whose edges take in too many pixels",
            GifOfPlacedFrames(42, 42, Placed(1, { 2048, 1024, 1, 1 })), GifRefusal::FrameTooLarge },
        { "later frames far out on the screen",
            GifOfPlacedFrames(42, 42, Placed(2, { 0, 0, 1, 1 }) + Placed(9, { 1023, 1023, 1, 1 })),
            GifRefusal::TooManyPixels },
        { "a frame whose right edge is on the side",
            GifOfPlacedFrames(42, 42, Placed(1, { kMaximumGifSide - 1, 0, 1, 1 })),
            GifRefusal::None },
    };
    for (const BoundsCase& bounds : cases)
        EXPECT_EQ(CheckGifBounds(bounds.gif.data(), bounds.gif.size()), bounds.refusal)
            << bounds.what;
    // The limits must leave room for the real pictures, or tightening one would refuse them.
    for (const char* picture : { "balgreen.gif.hex", "Animation1.gif.hex" }) {
        const std::vector<uint8_t> bytes = CommittedPicture(picture);
        EXPECT_EQ(CheckGifBounds(bytes.data(), bytes.size()), GifRefusal::None) << picture;
    }
}

} // namespace
} // namespace zibrac
