// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged reward picture must come to the game as a GameError with libjpeg's reason, never
// end the process and never come back half grey. The damage is made from the real files.
#include "core/base/errors.h"
#include "support/error_message.h"
#include "support/jpeg_structure.h"
#include "support/picture_bytes.h"
#include "ui/pictures/jpeg_picture.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using Bytes = std::vector<uint8_t>;

// Every decoding error must begin with these words; what follows them is libjpeg's own text.
const std::string kPrefix = "Image JPEG incorrecte : ";

// The parameter goes unused here and in TenRandomBytes: it is there so that both fit the damage
// pointer in DamageCase.
Bytes Nothing(Bytes)
{
    return {};
}

Bytes TenRandomBytes(Bytes)
{
    std::mt19937 random(7); // mt19937's output is the same everywhere
    Bytes noise;
    for (int byte = 0; byte < 10; ++byte)
        noise.push_back(uint8_t(random()));
    return noise;
}

// Keeps the start of the file, so the header survives and the pixel data breaks off. The table
// relies on this by marking these cases headerReadable.
Bytes FirstHalf(Bytes bytes)
{
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Overwrites 64 bytes in the middle of the entropy-coded data.
Bytes ScanGarbledInTheMiddle(Bytes bytes)
{
    const JpegStructure structure = ReadJpegStructure(bytes);
    // With scan data from 600 to 10600 the middle is 5600, and bytes 5600 to 5663 are overwritten.
    // The scan must hold at least 128 bytes for the damage to stay inside it.
    const size_t middle = (structure.scanDataBegin + structure.scanDataEnd) / 2;
    std::mt19937 random(11);
    for (size_t at = middle; at < middle + 64; ++at)
        bytes[at] = uint8_t(random());
    return bytes;
}

// The SOF segment: 0xFF 0xC0, length (2), precision, height (2), width (2), count, then
// id, sampling and table for each component.
Bytes WithFrameByte(Bytes bytes, size_t offsetInSof, uint8_t value)
{
    // The offset counts from the 0xFF of the marker, so 4 is the precision and 9 the component
    // count. The structure is read again on each call, so a second change must still find the
    // frame after the first.
    bytes[ReadJpegStructure(bytes).frameOffset + offsetInSof] = value;
    return bytes;
}

Bytes FramePrecision12(Bytes bytes)
{
    return WithFrameByte(std::move(bytes), 4, 12);
}
Bytes FrameWidthZero(Bytes bytes)
{
    // Width is two bytes, high byte first, and both must go: 220 is 0x00 0xDC, while 1024 is 0x04
    // 0x00.
    return WithFrameByte(WithFrameByte(std::move(bytes), 7, 0), 8, 0);
}
Bytes FrameWithoutComponents(Bytes bytes)
{
    return WithFrameByte(std::move(bytes), 9, 0);
}
Bytes FrameSamplingZero(Bytes bytes)
{
    // Offset 11 is the first component's sampling, horizontal factor in the high four bits and
    // vertical in the low four; JPEG allows 1 to 4 for each.
    return WithFrameByte(std::move(bytes), 11, 0x00);
}
Bytes FrameLengthTooShort(Bytes bytes)
{
    // Three components need a length of 8 + 3 x 3 = 17. A length of 8 covers the fixed fields
    // alone and leaves no room for the components that the count still announces.
    return WithFrameByte(std::move(bytes), 3, 8);
}

// 65000 x 65000 pixels claimed: the header is sound, the data is soon missing.
Bytes FrameClaimsAHugePicture(Bytes bytes)
{
    // 5 is the height and 7 the width. 0xFDE8 is 65000, just under libjpeg's limit of 65500, so
    // the header still passes.
    for (size_t offset : { 5, 7 }) {
        bytes = WithFrameByte(std::move(bytes), offset, 0xFD);
        bytes = WithFrameByte(std::move(bytes), offset + 1, 0xE8);
    }
    return bytes;
}

struct DamageCase {
    const char* name;
    const char* fileName;
    Bytes (*damage)(Bytes);
    bool headerReadable; // damage past the header shows only when the pixels are decoded
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
const DamageCase kDamage[] = {
    { "Empty", "level1.jpg", Nothing, false },
    { "TenRandomBytes", "level1.jpg", TenRandomBytes, false },
    { "FramePrecision12", "level1.jpg", FramePrecision12, false },
    { "FrameWidthZero", "level2.jpg", FrameWidthZero, false },
    { "FrameWithoutComponents", "level3.jpg", FrameWithoutComponents, false },
    { "FrameSamplingZero", "level4.jpg", FrameSamplingZero, false },
    { "FrameLengthTooShort", "level5.jpg", FrameLengthTooShort, false },
    { "FrameClaimsAHugePicture", "level1.jpg", FrameClaimsAHugePicture, true },
    { "Level1FirstHalf", "level1.jpg", FirstHalf, true },
    { "Level2FirstHalf", "level2.jpg", FirstHalf, true },
    { "Level3FirstHalf", "level3.jpg", FirstHalf, true },
    { "Level4FirstHalf", "level4.jpg", FirstHalf, true },
    { "Level5FirstHalf", "level5.jpg", FirstHalf, true },
    { "Level1ScanGarbled", "level1.jpg", ScanGarbledInTheMiddle, true },
    { "Level2ScanGarbled", "level2.jpg", ScanGarbledInTheMiddle, true },
    { "Level3ScanGarbled", "level3.jpg", ScanGarbledInTheMiddle, true },
    { "Level4ScanGarbled", "level4.jpg", ScanGarbledInTheMiddle, true },
    { "Level5ScanGarbled", "level5.jpg", ScanGarbledInTheMiddle, true },
};

// GoogleTest finds this by argument type and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out)
{
    *out << damage.name;
}

using test_support::ErrorMessageOf;

// Libjpeg's reason is libjpeg's own words, which its versions put differently: the game's
// part, its prefix and the whole of libjpeg's text after it, is checked word for word below.
void ExpectLibjpegReason(const std::string& message)
{
    // Searching backwards from position 0 can match only at the very start, so 0 means that the
    // message begins with the prefix.
    EXPECT_EQ(message.rfind(kPrefix, 0), 0u) << message;
    EXPECT_GT(message.size(), kPrefix.size() + 5) << "libjpeg's own text is missing: " << message;
}

class DamagedPicture : public testing::TestWithParam<DamageCase> {
protected:
    // Reads the file anew on each call, so one test's damage cannot reach another.
    Bytes Damaged() const { return GetParam().damage(ReadPictureBytes(GetParam().fileName)); }
};

TEST_P(DamagedPicture, DecodingRaisesAGameErrorWithLibjpegsReason)
{
    const Bytes bytes = Damaged();
    ExpectLibjpegReason(ErrorMessageOf([&] { zibrac::DecodeJpeg(bytes.data(), bytes.size()); }));
}

// Checks both directions: a damaged header must fail here already, and damage further on must not
// be reported before decoding.
TEST_P(DamagedPicture, HeaderFailsOnlyWhenTheHeaderIsDamaged)
{
    const Bytes bytes = Damaged();
    const auto readHeader = [&] { zibrac::ReadJpegHeader(bytes.data(), bytes.size()); };
    if (GetParam().headerReadable)
        EXPECT_NO_THROW(readHeader());
    else
        ExpectLibjpegReason(ErrorMessageOf(readHeader));
}

// Every pixel as a decoding that followed no damaged one.
TEST_P(DamagedPicture, TheNextPictureStillDecodes)
{
    const Bytes sound = ReadPictureBytes("level5.jpg");
    const std::vector<uint8_t> before = zibrac::DecodeJpeg(sound.data(), sound.size()).Rgb;
    const Bytes bytes = Damaged();
    ErrorMessageOf([&] { zibrac::DecodeJpeg(bytes.data(), bytes.size()); });
    const zibrac::DecodedJpeg after = zibrac::DecodeJpeg(sound.data(), sound.size());
    EXPECT_EQ(after.Width, 220);
    EXPECT_EQ(after.Height, 386);
    EXPECT_TRUE(after.Rgb == before);
}

INSTANTIATE_TEST_SUITE_P(Rewards, DamagedPicture, testing::ValuesIn(kDamage),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(DamagedPictureMessage, QuotesLibjpegsTextAfterOurs)
{
    const Bytes empty;
    // The one exact comparison: the parameterised tests would accept any text of more than five
    // bytes after the prefix.
    EXPECT_EQ(ErrorMessageOf([&] { zibrac::DecodeJpeg(empty.data(), empty.size()); }),
        kPrefix + "Empty input file");
}

} // namespace
