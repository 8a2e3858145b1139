// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's icon at the sizes a desktop asks for and writes them as PNG files:
//
//     make_icon OUTPUT_DIRECTORY
//
// Every pixel is the average of a grid of samples of the icon's scene, so the edges are
// smooth at every size and the files come out the same on every machine.

#include "icon_scene.h"

#include <QImage>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using zibrac::icon::Paint;

constexpr std::array<int, 6> kIconSizes = { 16, 32, 48, 64, 128, 256 };
constexpr int kSamplesAcross = 8;

// Colours are summed weighted by their coverage, so that a clear sample adds no colour.
Paint AveragePaint(int size, int x, int y)
{
    Paint sum;
    for (int sy = 0; sy < kSamplesAcross; ++sy) {
        for (int sx = 0; sx < kSamplesAcross; ++sx) {
            const Paint paint = zibrac::icon::IconPaintAt(
                (x + (sx + 0.5) / kSamplesAcross) / size, (y + (sy + 0.5) / kSamplesAcross) / size);
            sum.red += paint.red * paint.alpha;
            sum.green += paint.green * paint.alpha;
            sum.blue += paint.blue * paint.alpha;
            sum.alpha += paint.alpha;
        }
    }
    return sum;
}

int Channel(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

QRgb PixelOf(const Paint& sum)
{
    if (sum.alpha <= 0.0)
        return qRgba(0, 0, 0, 0);
    const double samples = kSamplesAcross * kSamplesAcross;
    return qRgba(Channel(sum.red / sum.alpha), Channel(sum.green / sum.alpha),
        Channel(sum.blue / sum.alpha), Channel(sum.alpha / samples));
}

QImage IconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, PixelOf(AveragePaint(size, x, y)));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    for (const int size : kIconSizes) {
        const std::filesystem::path path = directory / ("zibrac-" + std::to_string(size) + ".png");
        if (!IconImage(size).save(QString::fromStdString(path.string()), "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
