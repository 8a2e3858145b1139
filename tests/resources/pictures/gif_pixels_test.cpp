// SPDX-License-Identifier: GPL-3.0-or-later
// What giflib's decoder makes of the committed pictures: a round, shaded ball, and a banner
// whose letters sway and stay on the screen.

#include "giflib_decoding.h"
#include "support/carrier_text.h"
#include "support/picture_cases.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace test_support {
namespace {

DecodedGif CommittedPicture(const PictureCase& picture)
{
    return DecodeWithGiflib(HexBytes(FileText(CommittedCarrierPath(picture))));
}

// ---------------------------------------------------------------------------------------
// The ball

class BallPixels : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the picture is read and decoded afresh
    // every time and no test can disturb another.
    const DecodedGif ball = CommittedPicture(kBallCase);
    static constexpr int kTransparent = kBallCase.transparentIndex;

    // Looks at frame 0 alone; RoundAndTransparentAround asserts that the ball has no other.
    bool Opaque(int x, int y) const { return ball.At(0, x, y) != kTransparent; }
    // Looks the index up without asking whether the pixel is opaque, so callers have to keep to
    // pixels of the ball.
    DecodedColour ColourAt(int x, int y) const { return ball.palette[ball.At(0, x, y)]; }

    // The mean colour of the ball's pixels in one quarter of the screen.
    DecodedColour QuarterColour(int left, int top) const
    {
        // Transparent pixels are left out of both the sums and the count, so the background cannot
        // tint the mean. The quarter needs at least one opaque pixel, as count is the divisor; the
        // integer division drops fractions.
        int red = 0, green = 0, blue = 0, count = 0;
        for (int y = top; y < top + ball.height / 2; ++y)
            for (int x = left; x < left + ball.width / 2; ++x)
                if (Opaque(x, y)) {
                    const DecodedColour colour = ColourAt(x, y);
                    red += colour.red, green += colour.green, blue += colour.blue, ++count;
                }
        return { red / count, green / count, blue / count };
    }
};

TEST_F(BallPixels, RoundAndTransparentAround)
{
    ASSERT_EQ(ball.frames.size(), 1u);
    // One centre serves both axes, which takes the screen to be square.
    const double centre = ball.width / 2.0;
    for (int y = 0; y < ball.height; ++y) {
        for (int x = 0; x < ball.width; ++x) {
            // The 0.5 measures from the middle of the pixel, not its corner. On a screen 16 wide
            // the centre is 8, and pixel (0, 8) lies about 7.52 away: neither under 7 nor over
            // 8.5, so it may be either. This band leaves room for how the edge was rounded.
            const double distance = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (distance < centre - 1.0) {
                EXPECT_TRUE(Opaque(x, y)) << "inside at " << x << ", " << y;
            }
            if (distance > centre + 0.5) {
                EXPECT_FALSE(Opaque(x, y)) << "outside at " << x << ", " << y;
            }
        }
    }
}

TEST_F(BallPixels, FillsTheScreenAcross)
{
    // Also used as the column for the top and bottom checks, again on a square screen.
    const int middle = ball.height / 2;
    EXPECT_TRUE(Opaque(0, middle));
    EXPECT_TRUE(Opaque(ball.width - 1, middle));
    EXPECT_TRUE(Opaque(middle, 0));
    EXPECT_TRUE(Opaque(middle, ball.height - 1));
}

// Only the order of the channels is compared, not exact shades, so small changes to the palette do
// not break the test.
TEST_F(BallPixels, GreenAtUpperLeftOrangeBrownAtLowerRight)
{
    const int half = ball.width / 2;
    const DecodedColour upperLeft = QuarterColour(0, 0);
    const DecodedColour lowerRight = QuarterColour(half, half);
    EXPECT_GT(upperLeft.green, upperLeft.red);
    EXPECT_GT(upperLeft.green, upperLeft.blue);
    EXPECT_GT(lowerRight.red, lowerRight.green);
    EXPECT_GT(lowerRight.green, lowerRight.blue);
    // The plain sum of the three channels stands for brightness.
    EXPECT_GT(upperLeft.red + upperLeft.green + upperLeft.blue,
        lowerRight.red + lowerRight.green + lowerRight.blue)
        << "the light comes from the upper left";
}

// Neighbouring pixels of the ball differ by little: no bands, no stray palette entries.
// The rim is left out, where the ball turns away and its shade changes fastest.
TEST_F(BallPixels, ShadingIsSmooth)
{
    constexpr int kLargestStep = 40;
    const double centre = ball.width / 2.0;
    const auto awayFromRim = [centre](int x, int y) {
        return std::hypot(x + 0.5 - centre, y + 0.5 - centre) < centre - 2.0;
    };
    // Stopping one short of the last row and column keeps both neighbours on the screen. The pairs
    // this skips lie within the rim that awayFromRim leaves out anyway.
    for (int y = 0; y + 1 < ball.height; ++y) {
        for (int x = 0; x + 1 < ball.width; ++x) {
            // Looking only right and down meets each pair of neighbours once.
            for (const auto& [nx, ny] : { std::pair { x + 1, y }, std::pair { x, y + 1 } }) {
                if (!awayFromRim(x, y) || !awayFromRim(nx, ny))
                    continue;
                const DecodedColour a = ColourAt(x, y);
                const DecodedColour b = ColourAt(nx, ny);
                // The channel that changes most decides: from (10, 200, 30) to (20, 165, 30) the
                // step is 35, which passes.
                const int step = std::max({ std::abs(a.red - b.red), std::abs(a.green - b.green),
                    std::abs(a.blue - b.blue) });
                EXPECT_LE(step, kLargestStep)
                    << "between " << x << ", " << y << " and " << nx << ", " << ny;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// The banner

struct InkBox {
    int left, top, right, bottom; // inclusive
};

class BannerPixels : public ::testing::Test {
protected:
    const DecodedGif banner = CommittedPicture(kBannerCase);
    static constexpr int kGreen = 0;
    static constexpr int kTransparent = kBannerCase.transparentIndex;

    // Counts palette indices, not colours, so another entry of the same colour would not be
    // included.
    std::size_t CountOf(std::size_t frame, int index) const
    {
        return std::count(banner.frames[frame].begin(), banner.frames[frame].end(), index);
    }

    InkBox GreenBox(std::size_t frame) const
    {
        // Starts inside out, so the first green pixel sets all four sides. With no green at all it
        // stays so, and the width right - left + 1 comes out negative, which fails the size
        // checks.
        InkBox box { banner.width, banner.height, -1, -1 };
        for (int y = 0; y < banner.height; ++y)
            for (int x = 0; x < banner.width; ++x)
                if (banner.At(frame, x, y) == kGreen)
                    box = { std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                        std::max(box.bottom, y) };
        return box;
    }

    // Takes rows from fromRow up to but not including toRow. Rows without green give 0.0 / 0, a
    // NaN, and since every ordering comparison with NaN is false, the lean test then fails instead
    // of passing by chance.
    double MeanGreenX(std::size_t frame, int fromRow, int toRow) const
    {
        double sum = 0.0;
        int count = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < banner.width; ++x)
                if (banner.At(frame, x, y) == kGreen)
                    sum += x, ++count;
        return sum / count;
    }

    // How far right the top third of the letters stands of their bottom third.
    double Lean(std::size_t frame) const
    {
        const InkBox box = GreenBox(frame);
        // The box is inclusive, hence the + 1. With top 3 and bottom 32 the height is 30 and a
        // third is 10: rows 3 to 12 are compared with rows 23 to 32. Rows left over by the
        // division fall to the middle, which is ignored.
        const int third = (box.bottom - box.top + 1) / 3;
        return MeanGreenX(frame, box.top, box.top + third)
            - MeanGreenX(frame, box.bottom + 1 - third, box.bottom + 1);
    }
};

TEST_F(BannerPixels, EveryFrameHasGreenLettersOnTransparency)
{
    // Fatal, so a wrong number of frames is reported once and the checks on each frame are not
    // run.
    ASSERT_EQ(banner.frames.size(), static_cast<std::size_t>(kBannerCase.frameCount));
    const std::size_t screen = static_cast<std::size_t>(banner.width) * banner.height;
    for (std::size_t frame = 0; frame < banner.frames.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_GT(CountOf(frame, kGreen), screen / 8);
        EXPECT_GT(CountOf(frame, kTransparent), screen / 3);
    }
}

TEST_F(BannerPixels, LettersFillTheScreenAndStayInside)
{
    for (std::size_t frame = 0; frame < banner.frames.size(); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        // The outermost pixels on all four sides have to be transparent, so a letter cut off by
        // the screen's edge shows up as a failure.
        for (int x = 0; x < banner.width; ++x) {
            EXPECT_EQ(banner.At(frame, x, 0), kTransparent);
            EXPECT_EQ(banner.At(frame, x, banner.height - 1), kTransparent);
        }
        for (int y = 0; y < banner.height; ++y) {
            EXPECT_EQ(banner.At(frame, 0, y), kTransparent);
            EXPECT_EQ(banner.At(frame, banner.width - 1, y), kTransparent);
        }
        const InkBox box = GreenBox(frame);
        // Multiplying before dividing matters in integers, as 9 / 10 alone would be 0. A width of
        // 125 asks for at least 112 columns.
        EXPECT_GE(box.right - box.left + 1, banner.width * 9 / 10);
        EXPECT_GE(box.bottom - box.top + 1, banner.height * 6 / 10);
    }
}

// Around the letters the play area shows through: every pixel that is not transparent is
// the letters' own green, none a pale rim that would draw a halo on the grey.
TEST_F(BannerPixels, NoPaleRimAroundTheLetters)
{
    const DecodedColour letters = banner.palette[kGreen];
    for (std::size_t frame = 0; frame < banner.frames.size(); ++frame) {
        int paleRim = 0;
        for (int y = 0; y < banner.height; ++y)
            for (int x = 0; x < banner.width; ++x) {
                const int index = banner.At(frame, x, y);
                if (index == kTransparent)
                    continue;
                const DecodedColour colour = banner.palette[index];
                // Compares colours rather than indices, so a second palette entry with exactly the
                // letters' green is accepted.
                paleRim += colour.red == letters.red && colour.green == letters.green
                        && colour.blue == letters.blue
                    ? 0
                    : 1;
            }
        EXPECT_EQ(paleRim, 0) << "frame " << frame + 1;
    }
}

// One cycle out and back: the frames after the upright one retrace those before it.
TEST_F(BannerPixels, SwayIsOneSymmetricCycle)
{
    const std::size_t count = banner.frames.size();
    // Frame k is paired with frame count - k. With 12 frames, 1 to 5 are matched with 11 to 7,
    // while 0 and 6 have no partner.
    for (std::size_t frame = 1; frame < count / 2; ++frame)
        EXPECT_EQ(banner.frames[frame], banner.frames[count - frame]) << "frame " << frame + 1;
    // A picture that never moves would pass the loop above; this makes sure that the two ends of
    // the sway differ.
    EXPECT_NE(banner.frames[0], banner.frames[count / 2]);
}

// The first frame leans forward the most, the middle one stands upright.
TEST_F(BannerPixels, LettersStraightenTowardsTheMiddleFrame)
{
    // In pixels, the least by which the lean has to shrink from one compared frame to the next.
    constexpr double kLeastStraightening = 1.0;
    const std::size_t middle = banner.frames.size() / 2;
    // With a middle of 6 the step is 2, and the pairs are 0 and 2, 2 and 4, 4 and 6. The middle
    // has to be at least 3, or step is 0 and the loop does not advance; a multiple of 3 makes the
    // last pair end on the middle frame.
    const std::size_t step = middle / 3;
    for (std::size_t frame = 0; frame < middle; frame += step) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        EXPECT_GT(Lean(frame), Lean(frame + step) + kLeastStraightening);
    }
}

} // namespace
} // namespace test_support
