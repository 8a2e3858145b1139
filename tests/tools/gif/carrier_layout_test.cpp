// SPDX-License-Identifier: GPL-3.0-or-later
// The generator's carrier writer keeps the carrier's rules for every length of picture,
// including those whose last digits would fill a whole line.

#include "hex_carrier.h"
#include "support/carrier_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace test_support {
namespace {

using zibrac::pictures::CarrierLayout;
using zibrac::pictures::HexCarrierText;

// Writes sample bytes as hex text in several layouts and checks that the text reads back unchanged
// and keeps its line rules. SampleBytes makes the input, HexCarrierText turns it into text, and
// HexBytes and LinesOf take that text apart again. The parameterised cases run once for each of
// the four layouts listed below them, while the last two cases bring their own.
std::vector<std::uint8_t> SampleBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes;
    // The cast keeps the low eight bits: the bytes run 11, 48, 85, and index 7 gives 270, stored
    // as 14.
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    return bytes;
}

class CarrierLayoutRules : public ::testing::TestWithParam<CarrierLayout> { };

TEST_P(CarrierLayoutRules, HoldForEveryLength)
{
    // One more byte adds two hex digits, so the text's end moves through the line pattern as count
    // grows.
    for (std::size_t count = 1; count <= 300; ++count) {
        SCOPED_TRACE(std::to_string(count) + " bytes");
        const std::vector<std::uint8_t> bytes = SampleBytes(count);
        const std::string text = HexCarrierText(bytes, GetParam());
        ASSERT_EQ(HexBytes(text), bytes);
        ASSERT_EQ(text.back(), '\n');
        ASSERT_TRUE(
            std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'f'; }));
        const std::vector<std::string> lines = LinesOf(text);
        for (const std::string& line : lines) {
            ASSERT_GE(line.size(), 1u);
            ASSERT_LE(line.size(), 9u);
        }
        // The closing line must be shorter than the usual eight or nine digits, even when the
        // digits left over would fill a line.
        ASSERT_LE(lines.back().size(), 7u);
    }
}

TEST_P(CarrierLayoutRules, LongTextsMixNineAndEightDigitLines)
{
    // 1000 bytes make 2000 digits, enough lines for both lengths to turn up in each layout.
    const std::vector<std::string> lines = LinesOf(HexCarrierText(SampleBytes(1000), GetParam()));
    const auto ofLength = [&lines](std::size_t length) {
        return std::count_if(lines.begin(), lines.end(),
            [length](const std::string& line) { return line.size() == length; });
    };
    EXPECT_GT(ofLength(9), ofLength(8));
    EXPECT_GT(ofLength(8), 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, CarrierLayoutRules,
    ::testing::Values(CarrierLayout { 5, 0 }, CarrierLayout { 7, 0 }, CarrierLayout { 6, 13 },
        CarrierLayout { 3, 2 }));

TEST(CarrierLayout, ShortLinesComeInTheirPlaces)
{
    const std::vector<std::string> lines = LinesOf(HexCarrierText(SampleBytes(1000), { 6, 20 }));
    // The last two lines may be cut short to end the text; the pattern runs before them.
    std::vector<std::size_t> shortLines;
    // Written as i + 2 because size() is unsigned: lines.size() - 2 would wrap round for fewer
    // than two lines.
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        if (lines[i].size() < 8)
            shortLines.push_back(i + 1);
    // Without this, a text with no short line would pass the loop below unchecked.
    ASSERT_FALSE(shortLines.empty());
    // The short lines, counted from 1, must be 20, 40, 60 and so on, so an extra or a missing one
    // shifts the rest and fails.
    for (std::size_t i = 0; i < shortLines.size(); ++i)
        EXPECT_EQ(shortLines[i], 20 * (i + 1));
}

TEST(CarrierLayout, RefusesNothingToCarry)
{
    EXPECT_THROW(HexCarrierText({}, {}), std::invalid_argument);
}

} // namespace
} // namespace test_support
