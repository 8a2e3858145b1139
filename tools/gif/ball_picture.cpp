// SPDX-License-Identifier: GPL-3.0-or-later
#include "ball_picture.h"

#include "ball_shading.h"

#include <cmath>

namespace zibrac::pictures {
namespace {

constexpr int kBallSize = 42;
constexpr int kWhiteIndex = 0;
constexpr int kTransparentIndex = 36;
// Every palette entry but white and the transparent one holds a tone of the ball.
constexpr int kToneCount = 256 - 2;

// Spreads steps 0 to 253 over the palette while skipping the two reserved entries: step 34 becomes
// index 35, step 35 becomes 37, and step 253 becomes 255.
std::uint8_t IndexOfToneStep(int step)
{
    int index = step + 1;
    if (index >= kTransparentIndex)
        ++index;
    return static_cast<std::uint8_t>(index);
}

double ToneOfStep(int step)
{
    return static_cast<double>(step) / (kToneCount - 1);
}

std::vector<Rgb> BallPalette()
{
    const Rgb white { 255, 255, 255 };
    // Filled with white first, so the two entries that the loop skips are defined as well.
    std::vector<Rgb> palette(256, white);
    for (int step = 0; step < kToneCount; ++step)
        palette[IndexOfToneStep(step)] = BallColour(ToneOfStep(step));
    return palette;
}

std::uint8_t PixelAt(int x, int y)
{
    const double radius = kBallSize / 2.0;
    // Adding 0.5 samples the middle of the pixel, which keeps the ball symmetrical: x = 0 gives
    // about -0.976 and x = 41 about 0.976.
    const double u = (x + 0.5 - radius) / radius;
    const double v = (y + 0.5 - radius) / radius;
    const auto tone = BallTone(u, v);
    if (!tone)
        return kTransparentIndex;
    // The reverse of ToneOfStep, rounded to the nearest step: tone 0.5 gives 126.5, so step 127
    // and index 128.
    const int step = static_cast<int>(std::lround(*tone * (kToneCount - 1)));
    return IndexOfToneStep(step);
}

std::vector<std::uint8_t> BallPixels()
{
    // Filled row by row from the top.
    std::vector<std::uint8_t> pixels;
    pixels.reserve(kBallSize * kBallSize);
    for (int y = 0; y < kBallSize; ++y)
        for (int x = 0; x < kBallSize; ++x)
            pixels.push_back(PixelAt(x, y));
    return pixels;
}

} // namespace

GifDescription BallPicture()
{
    GifDescription ball;
    ball.width = kBallSize;
    ball.height = kBallSize;
    ball.colourResolutionBits = 8;
    ball.backgroundIndex = kWhiteIndex;
    ball.palette = BallPalette();
    ball.loopsForever = false;
    ball.frames.push_back({ BallPixels(), 600, Disposal::LeaveInPlace, kTransparentIndex });
    return ball;
}

} // namespace zibrac::pictures
