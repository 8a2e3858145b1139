// SPDX-License-Identifier: GPL-3.0-or-later
// The unpacking of the carried hex text into bytes: digits pair across line breaks as if
// the lines were joined, and the two ways a text can be wrong stop it with their messages.
#include "core/base/errors.h"
#include "core/pictures/hex_unpacker.h"
#include "support/committed_pictures.h"

#include <gtest/gtest.h>

namespace zibrac {
namespace {

// Unpacks hex text into memory and compares the bytes, the error text and the final position.
// Unpack turns the lines into carried text, runs UnpackHexText from position { 1, 1 } into a
// MemorySink, and gathers the outcome in an Unpacked, so that a failure can be compared like any
// other result. The table covers short texts, good and bad, and the last tests decode the
// committed pictures whole.
class MemorySink : public ByteSink {
public:
    void WriteByteAt(int64_t offset, uint8_t value) override
    {
        // Offsets count from zero, and the vector grows to reach the one written. A skipped offset
        // would stay as a zero byte and show up in the comparison.
        if (static_cast<size_t>(offset) >= bytes.size())
            bytes.resize(static_cast<size_t>(offset) + 1);
        bytes[static_cast<size_t>(offset)] = value;
    }
    std::vector<uint8_t> bytes;
};

struct Unpacked {
    std::vector<uint8_t> bytes;
    std::string error; // empty when the unpacking ran to its end
    UnpackPosition position;
};

Unpacked Unpack(std::string_view carrierLines)
{
    Unpacked result;
    // Both indexes count from one, unlike the sink's offsets.
    result.position = { 1, 1 };
    MemorySink sink;
    try {
        UnpackHexText(CarriedText(carrierLines), result.position, sink);
    } catch (const GameError& error) {
        result.error = error.what();
    }
    // Taken after the catch, so the bytes written before an error are kept: "4749G1" still gives
    // 0x47 and 0x49.
    result.bytes = sink.bytes;
    return result;
}

// The lines are as in a carrier file, before CarriedText ends them with CR LF. An empty error
// means the text must unpack to its end.
struct UnpackCase {
    const char* why;
    const char* lines;
    std::vector<uint8_t> bytes;
    const char* error;
};

class Unpacking : public testing::TestWithParam<UnpackCase> { };

TEST_P(Unpacking, GivesTheBytesOfTheJoinedLines)
{
    const UnpackCase& c = GetParam();
    SCOPED_TRACE(c.why);
    const Unpacked result = Unpack(c.lines);
    EXPECT_EQ(result.bytes, c.bytes);
    EXPECT_EQ(result.error, c.error);
}

// A pair split by a line break skips exactly one CR LF. In "474946383", the last 3 joins the next
// line's 9 to give 0x39. In "123", an empty line, then "4", the 3 skips its own CR LF and meets
// the empty line's CR, hence the '0x3\r' in the message. In "474" the last 4 skips the CR LF and
// finds no text left, which is the range error.
INSTANTIATE_TEST_SUITE_P(Texts, Unpacking,
    testing::Values(UnpackCase { "a 9-digit line's last digit pairs with the next line's first",
                        "474946383\n9612A002A\n",
                        { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x2A, 0x00, 0x2A }, "" },
        UnpackCase { "an 8-digit line ends with a whole pair", "47494638\n3961\n",
            { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61 }, "" },
        UnpackCase { "lines of every length pair up all the same", "4\n74\n946\n3839\n61\n",
            { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61 }, "" },
        UnpackCase {
            "lower-case digits decode as upper-case ones", "ff0a\nBc\n", { 0xFF, 0x0A, 0xBC }, "" },
        UnpackCase { "the text's own CR LF lines read the same", "474946383\r\n9612A002A\r\n",
            { 0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x2A, 0x00, 0x2A }, "" },
        UnpackCase { "a last line without its LF still ends the text", "4749\n46",
            { 0x47, 0x49, 0x46 }, "" },
        UnpackCase { "an empty text gives no byte", "", {}, "" },
        UnpackCase { "a bad digit stops with the pair as it was, after the bytes before",
            "4749G1\n", { 0x47, 0x49 }, "'0xG1' n'est pas une valeur entière correcte" },
        UnpackCase { "a bad digit straddling a break shows both halves", "474\nG1\n", { 0x47 },
            "'0x4G' n'est pas une valeur entière correcte" },
        UnpackCase { "an odd number of digits reads past the end", "474\n", { 0x47 },
            "Erreur de vérification d'étendue" },
        UnpackCase { "an empty line after a straddling pair is not a digit", "123\n\n4\n", { 0x12 },
            "'0x3\r' n'est pas une valeur entière correcte" }));

TEST(Unpacking, LeavesBothIndexesPastTheText)
{
    // 9 + 9 digits in two lines: text length 22, 11 pairs; 9 bytes written.
    const Unpacked result = Unpack("474946383\n9612A002A\n");
    // The pair index also moves over the line ends: their 4 characters make 2 of the 11 pairs,
    // which is why it ends 2 ahead of the byte index.
    EXPECT_EQ(result.position.PairIndex, 12);
    EXPECT_EQ(result.position.ByteIndex, 10);
}

TEST(Unpacking, CarriedTextEndsEveryLineWithCrLf)
{
    // A last line without an LF gets a full CR LF, one that has CR LF already does not get a
    // second CR, and an empty text has no line to end.
    EXPECT_EQ(CarriedText("12\n345\n6"), "12\r\n345\r\n6\r\n");
    EXPECT_EQ(CarriedText("12\r\n3\r\n"), "12\r\n3\r\n");
    EXPECT_EQ(CarriedText(""), "");
}

class CommittedCarrierText : public testing::TestWithParam<const char*> { };

TEST_P(CommittedCarrierText, UnpacksToExactlyItsHexDecoding)
{
    const std::string lines = CommittedCarrier(GetParam());
    // An empty carrier would unpack to nothing without an error and match its empty decoding, so
    // it is ruled out first.
    ASSERT_FALSE(lines.empty());
    const Unpacked result = Unpack(lines);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.bytes, test_support::HexBytes(lines));
    // Must stop the test here: the next two checks read the first six bytes and the last one
    // without looking at the size.
    ASSERT_GE(result.bytes.size(), 6u);
    EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.begin() + 6), "GIF89a");
    EXPECT_EQ(result.bytes.back(), 0x3B);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CommittedCarrierText, testing::Values("balgreen.gif.hex", "Animation1.gif.hex"));

} // namespace
} // namespace zibrac
