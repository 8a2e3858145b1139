#include "ball_picture.h"

#include "ball_shading.h"

#include <cmath>

namespace zibrac::pictures {
namespace {

constexpr int ballSize = 42;
constexpr int whiteIndex = 0;
constexpr int transparentIndex = 36;
// Every palette entry but white and the transparent one holds a tone of the ball.
constexpr int toneCount = 256 - 2;

std::uint8_t IndexOfToneStep(int step)
{
    int index = step + 1;
    if (index >= transparentIndex)
        ++index;
    return static_cast<std::uint8_t>(index);
}

double ToneOfStep(int step)
{
    return static_cast<double>(step) / (toneCount - 1);
}

std::vector<Rgb> BallPalette()
{
    const Rgb white { 255, 255, 255 };
    std::vector<Rgb> palette(256, white);
    for (int step = 0; step < toneCount; ++step)
        palette[IndexOfToneStep(step)] = BallColour(ToneOfStep(step));
    return palette;
}

std::uint8_t PixelAt(int x, int y)
{
    const double radius = ballSize / 2.0;
    const double u = (x + 0.5 - radius) / radius;
    const double v = (y + 0.5 - radius) / radius;
    const auto tone = BallTone(u, v);
    if (!tone)
        return transparentIndex;
    const int step = static_cast<int>(std::lround(*tone * (toneCount - 1)));
    return IndexOfToneStep(step);
}

std::vector<std::uint8_t> BallPixels()
{
    std::vector<std::uint8_t> pixels;
    pixels.reserve(ballSize * ballSize);
    for (int y = 0; y < ballSize; ++y)
        for (int x = 0; x < ballSize; ++x)
            pixels.push_back(PixelAt(x, y));
    return pixels;
}

} // namespace

GifDescription BallPicture()
{
    GifDescription ball;
    ball.width = ballSize;
    ball.height = ballSize;
    ball.colourResolutionBits = 8;
    ball.backgroundIndex = whiteIndex;
    ball.palette = BallPalette();
    ball.loopsForever = false;
    ball.frames.push_back({ BallPixels(), 600, Disposal::LeaveInPlace, transparentIndex });
    return ball;
}

} // namespace zibrac::pictures
