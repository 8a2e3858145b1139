// SPDX-License-Identifier: GPL-3.0-or-later
// The game's decoder on the five rewards: the right size, three components, and colours
// that are the scene's, not libjpeg's grey nor YCbCr taken for RGB.
#include "support/picture_bytes.h"
#include "support/reward_pictures.h"
#include "ui/pictures/jpeg_picture.h"

#include <QByteArray>
#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using PictureSize = test_support::RewardPicture;
using test_support::kRewardPictures;

zibrac::DecodedJpeg Decode(const std::vector<uint8_t>& bytes)
{
    // Callers pass a temporary vector that is gone once their statement ends, so the tests rely on
    // the picture keeping its own pixels.
    return zibrac::DecodeJpeg(bytes.data(), bytes.size());
}

class RewardDecoding : public testing::TestWithParam<PictureSize> { };

TEST_P(RewardDecoding, HeaderGivesTheSizeAndThreeComponents)
{
    const std::vector<uint8_t> bytes = ReadPictureBytes(GetParam().fileName);
    const zibrac::JpegHeader header = zibrac::ReadJpegHeader(bytes.data(), bytes.size());
    EXPECT_EQ(header.Width, GetParam().width);
    EXPECT_EQ(header.Height, GetParam().height);
    EXPECT_EQ(header.Components, 3);
}

TEST_P(RewardDecoding, DecodesToEveryPixelInRgb)
{
    const zibrac::DecodedJpeg picture = Decode(ReadPictureBytes(GetParam().fileName));
    EXPECT_EQ(picture.Width, GetParam().width);
    EXPECT_EQ(picture.Height, GetParam().height);
    // The cast comes first so that the product is computed as size_t. A 220 x 386 picture needs
    // 254760 bytes.
    EXPECT_EQ(picture.Rgb.size(), size_t(GetParam().width) * GetParam().height * 3);
}

// The screen's layout holds the same colours, each pixel the word 0xffRRGGBB: opaque, red
// above green above blue, whatever the machine's byte order.
TEST_P(RewardDecoding, DecodesToTheSameColoursInRgb32Words)
{
    const std::vector<uint8_t> bytes = ReadPictureBytes(GetParam().fileName);
    const zibrac::DecodedJpeg rgb = Decode(bytes);
    const zibrac::DecodedJpeg words
        = zibrac::DecodeJpeg(bytes.data(), bytes.size(), zibrac::JpegPixels::Rgb32);
    EXPECT_EQ(words.Width, GetParam().width);
    EXPECT_EQ(words.Height, GetParam().height);
    ASSERT_EQ(words.Rgb.size(), rgb.Rgb.size() / 3 * 4);
    size_t differing = 0;
    for (size_t pixel = 0; pixel < rgb.Rgb.size() / 3; ++pixel) {
        uint32_t word;
        std::memcpy(&word, words.Rgb.data() + pixel * 4, 4);
        const uint32_t expected = 0xff000000u | uint32_t(rgb.Rgb[pixel * 3]) << 16
            | uint32_t(rgb.Rgb[pixel * 3 + 1]) << 8 | rgb.Rgb[pixel * 3 + 2];
        differing += word != expected;
    }
    EXPECT_EQ(differing, 0u) << "pixels whose word is not 0xffRRGGBB of their RGB decoding";
}

// Byte for byte what Qt's own JPEG reader makes of the file: both are libjpeg at its
// default settings, and any slip of the game's (a row out of place, a component dropped,
// the scaling or the smoothing changed) shows in the pixels.
TEST_P(RewardDecoding, EveryPixelIsTheOneQtsJpegReaderReads)
{
    const std::vector<uint8_t> bytes = ReadPictureBytes(GetParam().fileName);
    const zibrac::DecodedJpeg picture = Decode(bytes);
    const QImage reference
        = QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                               qsizetype(bytes.size())),
            "JPEG")
              .convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(reference.isNull()) << "Qt's JPEG reader cannot read " << GetParam().fileName;
    ASSERT_EQ(reference.width(), picture.Width);
    ASSERT_EQ(reference.height(), picture.Height);
    const size_t rowBytes = size_t(picture.Width) * 3;
    for (int y = 0; y < picture.Height; ++y) {
        const uint8_t* row = picture.Rgb.data() + size_t(y) * rowBytes;
        if (std::memcmp(row, reference.constScanLine(y), rowBytes) == 0)
            continue;
        size_t x = 0;
        while (row[x] == reference.constScanLine(y)[x])
            ++x;
        FAIL() << "row " << y << " differs first at pixel " << x / 3;
    }
}

// A half-decoded or grey picture has neither deep shadows, nor highlights, nor many colours.
TEST_P(RewardDecoding, IsAColourfulPictureFromDarkToBright)
{
    const zibrac::DecodedJpeg picture = Decode(ReadPictureBytes(GetParam().fileName));
    size_t colourful = 0;
    // Both extremes start at the opposite end, so the first pixel replaces them. An empty picture
    // leaves them there and fails all three checks.
    int darkest = 255 * 3;
    int brightest = 0;
    for (size_t pixel = 0; pixel + 2 < picture.Rgb.size(); pixel += 3) {
        const int r = picture.Rgb[pixel], g = picture.Rgb[pixel + 1], b = picture.Rgb[pixel + 2];
        // The spread between the strongest and weakest channel is 0 for any grey; rgb(200, 150,
        // 140) has 60 and adds one to the count.
        colourful += std::max({ r, g, b }) - std::min({ r, g, b }) > 48;
        darkest = std::min(darkest, r + g + b);
        brightest = std::max(brightest, r + g + b);
    }
    // Three bytes make a pixel, so dividing by 3 and then 4 gives a quarter of the pixels: 21230
    // for 220 x 386.
    EXPECT_GT(colourful, picture.Rgb.size() / 3 / 4)
        << "fewer than a quarter of the pixels have colour";
    // The limits are sums of three channels, 210 and 645. A picture of nothing but mid-grey 128
    // sums to 384 everywhere and fails both.
    EXPECT_LT(darkest, 3 * 70);
    EXPECT_GT(brightest, 3 * 215);
}

// GoogleTest allows no dot in a test name, so "level1.jpg" becomes "level1".
std::string FileNameOf(const testing::TestParamInfo<PictureSize>& info)
{
    const std::string name = info.param.fileName;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardDecoding, testing::ValuesIn(kRewardPictures), FileNameOf);

// Plain ints, because the sum over 25 pixels can reach 6375, far beyond a byte.
struct Rgb {
    int r, g, b;
};

// The average of the 5 x 5 pixels around a point, so that grain and stars do not matter.
Rgb AverageAround(const zibrac::DecodedJpeg& picture, int x, int y)
{
    Rgb sum { 0, 0, 0 };
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            // Pixels lie row by row, three bytes each: in a picture 220 wide, (110, 136) starts at
            // byte 90090. Nothing is clamped, so the point must be at least two pixels from every
            // edge.
            const size_t at = (size_t(y + dy) * picture.Width + size_t(x + dx)) * 3;
            sum.r += picture.Rgb[at];
            sum.g += picture.Rgb[at + 1];
            sum.b += picture.Rgb[at + 2];
        }
    }
    return { sum.r / 25, sum.g / 25, sum.b / 25 };
}

struct SpotColour {
    const char* fileName;
    int x, y;
    const char* what;
    bool (*looksRight)(Rgb);
};

// Blue must lead and the whole stay dark: rgb(30, 40, 70) passes with a sum of 140, while any grey
// fails.
bool NightBlue(Rgb c)
{
    return c.b > c.r + 15 && c.b > c.g && c.r + c.g + c.b < 200;
}
// The lower limit for blue leaves room for a warm white. White left as YCbCr would read about
// (255, 128, 128) and fail on green.
bool SunWhite(Rgb c)
{
    return c.r > 235 && c.g > 220 && c.b > 150;
}
bool MoonPale(Rgb c)
{
    return c.r > 180 && c.g > 180 && c.b > 170;
}
bool AwningRed(Rgb c)
{
    return c.r > 150 && c.g < 80 && c.b < 90;
}
// Green is left open, so the sky may lean towards cyan; blue must be strong and well above red.
bool SkyBlue(Rgb c)
{
    return c.b > 180 && c.b > c.r + 60;
}
bool MeadowGreen(Rgb c)
{
    return c.g > c.r + 25 && c.g > c.b + 25;
}
// Blue is not tested, since a flame may be anything from yellow to white.
bool FlameBright(Rgb c)
{
    return c.r > 240 && c.g > 200;
}
// Green must be the weakest channel, as in rgb(40, 20, 50), which NightBlue refuses because blue
// leads red by only 10.
bool PlumDark(Rgb c)
{
    return c.r > c.g + 8 && c.b > c.g && c.r + c.g + c.b < 200;
}

// Coordinates count from the top left corner. A new spot must keep the two-pixel margin that
// AverageAround needs.
const SpotColour kSpots[] = {
    { "level1.jpg", 655, 419, "the setting sun", SunWhite },
    { "level1.jpg", 512, 8, "the indigo sky at the top", NightBlue },
    { "level2.jpg", 412, 152, "the full moon", MoonPale },
    { "level2.jpg", 290, 330, "the night sky", NightBlue },
    { "level3.jpg", 33, 70, "a red stripe of the awning", AwningRed },
    { "level4.jpg", 200, 100, "the blue sky", SkyBlue },
    { "level4.jpg", 40, 720, "the meadow in front", MeadowGreen },
    { "level5.jpg", 110, 136, "the middle candle's flame", FlameBright },
    { "level5.jpg", 8, 8, "the dark room behind", PlumDark },
};

TEST(RewardColours, SampledSpotsHaveTheSceneColours)
{
    for (const SpotColour& spot : kSpots) {
        const zibrac::DecodedJpeg picture = Decode(ReadPictureBytes(spot.fileName));
        const Rgb colour = AverageAround(picture, spot.x, spot.y);
        // A wrong colour does not stop the loop, so one run reports every spot that is off.
        EXPECT_TRUE(spot.looksRight(colour))
            << spot.fileName << " (" << spot.x << ", " << spot.y << ") should be " << spot.what
            << ", is rgb(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
    }
}

} // namespace
