// The structural check that refuses a GIF cut short: every proper prefix of a real picture
// fails it, the whole picture passes.
#include "assets/gif_structure.h"
#include "committed_pictures.h"

#include <gtest/gtest.h>

namespace zibrac {
namespace {

class CommittedGif : public testing::TestWithParam<const char*> { };

TEST_P(CommittedGif, IsCompleteAndNoneOfItsPrefixesIs)
{
    const std::vector<uint8_t> bytes = CommittedPicture(GetParam());
    ASSERT_TRUE(IsCompleteGif(bytes.data(), bytes.size()));
    // The loop starts at length 0, so empty input must be refused too, and stops one short of the
    // whole picture, which passed above.
    for (size_t length = 0; length < bytes.size(); ++length)
        ASSERT_FALSE(IsCompleteGif(bytes.data(), length)) << "cut at " << length;
}

INSTANTIATE_TEST_SUITE_P(Pictures, CommittedGif,
                         testing::Values("balgreen.gif.hex", "Animation1.gif.hex"));

TEST(GifStructure, SignatureTellsAGifFromAnythingElse)
{
    const auto check = [](const std::string& text) {
        return HasGifSignature(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    };
    EXPECT_TRUE(check("GIF89a..."));
    // Six bytes are the whole signature, so nothing needs to follow it.
    EXPECT_TRUE(check("GIF87a"));
    EXPECT_FALSE(check("GIF88a"));
    EXPECT_FALSE(check("\x89PNG\r\n"));
    EXPECT_FALSE(check("GIF"));
    EXPECT_FALSE(check(""));
}

TEST(GifStructure, ABlockThatIsNoGifBlockIsDamage)
{
    std::vector<uint8_t> bytes = CommittedPicture("balgreen.gif.hex");
    // The offset is 13 + 768 = 781: six signature bytes, seven of screen descriptor, then three
    // bytes for each colour.
    const size_t firstBlock = 13 + 3 * 256; // after the screen and its 256 colours
    bytes[firstBlock] = 0x42;
    EXPECT_FALSE(IsCompleteGif(bytes.data(), bytes.size()));
}

TEST(GifStructure, AStreamWithoutAnImageIsIncomplete)
{
    // A 1 by 1 screen whose zero flags announce no colour table, followed at once by the trailer
    // 0x3B. Signature and ending are both right, so only the lack of an image can make the check
    // fail.
    const uint8_t screenOnly[] = { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B };
    EXPECT_FALSE(IsCompleteGif(screenOnly, sizeof screenOnly));
}

} // namespace
} // namespace zibrac
