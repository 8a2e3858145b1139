// SPDX-License-Identifier: GPL-3.0-or-later
// The committed carriers keep to the text form the game reads at run time.

#include "support/carrier_text.h"
#include "support/picture_cases.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace test_support {
namespace {

struct CarrierCase {
    PictureCase picture;
    // Lines of 1 to 7 digits before the last one.
    std::size_t fewestShortLines;
    // Both bounds are inclusive, and equal ones demand an exact count.
    std::size_t mostShortLines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CarrierCase; failure messages then show the file name instead of raw bytes.
void PrintTo(const CarrierCase& carrier, std::ostream* out)
{
    *out << carrier.picture.fileName;
}

bool IsUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

class CarrierFormat : public ::testing::TestWithParam<CarrierCase> {
protected:
    // Members are initialised in the order of declaration, so text has to stay above lines, which
    // is cut from it.
    const std::string text = FileText(CommittedCarrierPath(GetParam().picture));
    const std::vector<std::string> lines = LinesOf(text);

    std::map<std::size_t, std::size_t> LinesByLength() const
    {
        std::map<std::size_t, std::size_t> counts;
        for (const std::string& line : lines)
            ++counts[line.size()];
        return counts;
    }
};

TEST_P(CarrierFormat, OnlyUpperCaseDigitsAndLineFeeds)
{
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // A carriage return fails here as well, so a carrier saved with CRLF line ends is refused.
    EXPECT_TRUE(std::all_of(
        text.begin(), text.end(), [](char c) { return c == '\n' || IsUpperHexDigit(c); }));
}

TEST_P(CarrierFormat, EvenNumberOfDigits)
{
    const auto digits = text.size() - std::count(text.begin(), text.end(), '\n');
    EXPECT_EQ(digits % 2, 0u);
}

TEST_P(CarrierFormat, LinesOfNineAndEightWithAShortLast)
{
    // Fatal, because rbegin() and back() below need at least one line; two are asked for so that a
    // full line precedes the short last one.
    ASSERT_GE(lines.size(), 2u);
    const auto counts = LinesByLength();
    EXPECT_EQ(counts.count(0), 0u) << "empty line";
    EXPECT_LE(counts.rbegin()->first, 9u) << "line longer than 9 digits";
    // count() is asked first because at() throws on a length that no line has.
    EXPECT_GT(counts.count(9) ? counts.at(9) : 0, counts.count(8) ? counts.at(8) : 0);
    EXPECT_GT(counts.count(8), 0u) << "no line of 8 digits";
    EXPECT_GE(lines.back().size(), 1u);
    EXPECT_LE(lines.back().size(), 7u);
}

TEST_P(CarrierFormat, ShortLinesInTheMiddle)
{
    // The last line is left out of the range, as it is short by rule and would add one to the
    // count.
    const auto shortLines = std::count_if(
        lines.begin(), lines.end() - 1, [](const std::string& line) { return line.size() < 8; });
    EXPECT_GE(static_cast<std::size_t>(shortLines), GetParam().fewestShortLines);
    EXPECT_LE(static_cast<std::size_t>(shortLines), GetParam().mostShortLines);
}

// The ball may have no short line before its last; the banner must have 10 to 20.
INSTANTIATE_TEST_SUITE_P(GamePictures, CarrierFormat,
    ::testing::Values(CarrierCase { kBallCase, 0, 0 }, CarrierCase { kBannerCase, 10, 20 }));

} // namespace
} // namespace test_support
