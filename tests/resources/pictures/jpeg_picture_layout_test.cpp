// SPDX-License-Identifier: GPL-3.0-or-later
// Each committed reward picture must keep exactly the JPEG layout the game's files have:
// its application segments in order, a baseline frame with its size and sampling, and its
// restart interval. Read with our own marker parser, not with libjpeg.
#include "support/jpeg_structure.h"
#include "support/picture_bytes.h"

#include <gtest/gtest.h>

namespace {

// Holds the expected layout of each reward picture in a table and runs the same four tests over
// every row. The fixture reads and parses the row's file before each test, and the tests compare
// the resulting JpegStructure with the row: application segments, marker order, frame header and
// restart markers. The expected restart count is worked out from the picture's size, sampling and
// interval.
struct PictureKind {
    const char* fileName;
    std::vector<std::string> appSegments;
    int width;
    int height;
    ComponentSampling luminance; // the chroma components are always 1 x 1
    int restartInterval; // 0: no DRI and no restart markers
};

// These texts are compared with what DescribeAppSegment returns, so they must match it character
// for character.
const std::string kJfif101 = "APP0 JFIF 1.01";
const std::string kJfif102 = "APP0 JFIF 1.02";
const std::string kPhotoshop = "APP13 Photoshop 3.0 8BIM";
const std::string kAdobeYcc = "APP14 Adobe 100 flags 0 0 transform 1";

const PictureKind kPictureKinds[] = {
    { "level1.jpg", { kJfif102, kPhotoshop, kAdobeYcc }, 1024, 768, { 1, 1, 1 }, 128 },
    { "level2.jpg", { kJfif101 }, 581, 800, { 1, 2, 2 }, 0 },
    { "level3.jpg", { kJfif101 }, 925, 535, { 1, 2, 2 }, 0 },
    { "level4.jpg", { "APP1 Exif" }, 1024, 748, { 1, 2, 1 }, 0 },
    { "level5.jpg", { kJfif102, kPhotoshop, "APP2 ICC_PROFILE 1/1", kAdobeYcc }, 220, 386,
        { 1, 2, 2 }, 14 },
};

// GoogleTest finds this by argument-dependent lookup and prints the file name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const PictureKind& kind, std::ostream* out)
{
    *out << kind.fileName;
}

// Runs of one marker (libjpeg writes each table in a segment of its own) count once.
std::vector<std::string> WithoutRepeats(const std::vector<std::string>& markers)
{
    // Only neighbours collapse: DQT DQT SOF0 DHT DHT becomes DQT SOF0 DHT, while a second DQT
    // after the SOF0 would stay and fail the comparison.
    std::vector<std::string> collapsed;
    for (const std::string& marker : markers)
        if (collapsed.empty() || collapsed.back() != marker)
            collapsed.push_back(marker);
    return collapsed;
}

// Counts the MCUs of an interleaved scan. With chroma at 1 x 1, the luminance factors alone set
// the MCU size, and partial MCUs at the right and bottom edges count as whole ones. Level 1, with
// 1 x 1 luminance, has 8 x 8 pixel MCUs: 128 across and 96 down, 12288 in all.
int McuCount(const PictureKind& kind)
{
    const int mcuWidth = 8 * kind.luminance.horizontal;
    const int mcuHeight = 8 * kind.luminance.vertical;
    return ((kind.width + mcuWidth - 1) / mcuWidth) * ((kind.height + mcuHeight - 1) / mcuHeight);
}

class RewardPictureLayout : public testing::TestWithParam<PictureKind> {
protected:
    void SetUp() override { structure_ = ReadJpegStructure(ReadPictureBytes(GetParam().fileName)); }
    JpegStructure structure_;
};

TEST_P(RewardPictureLayout, HasItsApplicationSegmentsInOrder)
{
    std::vector<std::string> described;
    for (const AppPayload& segment : structure_.appSegments)
        described.push_back(DescribeAppSegment(segment));
    EXPECT_EQ(described, GetParam().appSegments);
}

TEST_P(RewardPictureLayout, HasTheMarkersOfOneBaselineScan)
{
    // The APP names come from the file itself, because the test above already checks which
    // segments there are; here it matters that they stand directly after SOI.
    std::vector<std::string> expected { "SOI" };
    for (const AppPayload& segment : structure_.appSegments)
        expected.push_back("APP" + std::to_string(segment.number));
    for (const char* marker : { "DQT", "SOF0", "DHT" })
        expected.push_back(marker);
    // A picture without an interval must have no DRI marker at all, so the name is added only when
    // one is due.
    if (GetParam().restartInterval != 0)
        expected.push_back("DRI");
    expected.push_back("SOS");
    expected.push_back("EOI");
    EXPECT_EQ(WithoutRepeats(structure_.markers), expected);
    EXPECT_EQ(structure_.bytesAfterEoi, 0u);
}

TEST_P(RewardPictureLayout, HasABaselineFrameOfItsSizeAndSampling)
{
    // Stops the test before an empty optional is dereferenced.
    ASSERT_TRUE(structure_.frame.has_value());
    const FrameHeader& frame = *structure_.frame;
    EXPECT_EQ(frame.marker, 0xC0);
    EXPECT_EQ(frame.precision, 8);
    EXPECT_EQ(frame.width, GetParam().width);
    EXPECT_EQ(frame.height, GetParam().height);
    // The loop below indexes components 1 and 2 unchecked, so there must be exactly three.
    ASSERT_EQ(frame.components.size(), 3u);
    const ComponentSampling& luminance = frame.components[0];
    EXPECT_EQ(luminance.horizontal, GetParam().luminance.horizontal);
    EXPECT_EQ(luminance.vertical, GetParam().luminance.vertical);
    for (int chroma = 1; chroma < 3; ++chroma) {
        EXPECT_EQ(frame.components[chroma].horizontal, 1) << "component " << chroma;
        EXPECT_EQ(frame.components[chroma].vertical, 1) << "component " << chroma;
    }
}

TEST_P(RewardPictureLayout, RestartsAtItsIntervalOrNever)
{
    const int interval = GetParam().restartInterval;
    // Leaving here also keeps the division by the interval below from dividing by zero.
    if (interval == 0) {
        EXPECT_FALSE(structure_.restartInterval.has_value());
        EXPECT_EQ(structure_.restartMarkers, 0);
        return;
    }
    ASSERT_TRUE(structure_.restartInterval.has_value());
    // The marker count rounds the intervals up and takes one off: level 1 has 12288 MCUs at 128
    // each, so 96 intervals and 95 markers.
    EXPECT_EQ(*structure_.restartInterval, interval);
    // A restart marker stands between two intervals, none after the last one.
    EXPECT_EQ(structure_.restartMarkers, (McuCount(GetParam()) + interval - 1) / interval - 1);
    EXPECT_TRUE(structure_.restartsInSequence);
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so the extension
// goes with its dot: level1.jpg becomes level1. The names must also differ from row to row.
std::string FileNameOf(const testing::TestParamInfo<PictureKind>& info)
{
    std::string name = info.param.fileName;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardPictureLayout, testing::ValuesIn(kPictureKinds), FileNameOf);

} // namespace
