// SPDX-License-Identifier: GPL-3.0-or-later
#include "image_effects.h"

#include "colour_tools.h"
#include "noise.h"

#include <QRadialGradient>
#include <cmath>

void AddGrain(QImage& image, double amplitude, uint32_t seed)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A lattice value of 0.75 with amplitude 2 gives a shift of +1. The three channels
            // share the shift, so the grain alters lightness and adds no coloured specks.
            const double shift = (LatticeValue(x, y, seed) - 0.5) * 2.0 * amplitude;
            const QRgb pixel = row[x];
            row[x] = qRgb(ToChannel(qRed(pixel) + shift), ToChannel(qGreen(pixel) + shift),
                ToChannel(qBlue(pixel) + shift));
        }
    }
}

void AddVignette(QImage& image, double strength)
{
    const double halfWidth = image.width() / 2.0;
    const double halfHeight = image.height() / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double dy = (y - halfHeight) / halfHeight;
        for (int x = 0; x < image.width(); ++x) {
            const double dx = (x - halfWidth) / halfWidth;
            // Dividing by the root of 2 puts the corners at 1 whatever the picture's shape. Up to
            // 0.45 nothing changes; the middle of a side is at about 0.71, where strength 0.3
            // gives a factor of about 0.86.
            const double reach = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0);
            row[x] = ScaleRgb(row[x], 1.0 - strength * SmoothStep(0.45, 1.0, reach));
        }
    }
}

void PaintGlow(QPainter& painter, QPointF centre, double radius, const QColor& colour,
    QPainter::CompositionMode mode)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(0.35, WithAlpha(colour, colour.alphaF() * 0.45));
    gradient.setColorAt(1.0, WithAlpha(colour, 0.0));
    // Mode, pen and brush all change here, so the caller's own are saved and put back.
    painter.save();
    painter.setCompositionMode(mode);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

namespace {

// Ripples are seen in perspective: thin and crowded near the far shore, broad near us.
QPointF RippleShift(int x, int distance, double depth, const WaterLook& look)
{
    // The logarithm packs the noise rows together near the shore: one picture row advances waveRow
    // by about 5.9 at distance 0 but only about 0.36 at distance 100.
    const double waveRow = 38.0 * std::log(distance + 6.0);
    const double waveColumn = x / (10.0 + distance * 0.9);
    const double across = FractalNoise(waveColumn, waveRow, 3, look.seed) - 0.5;
    const double along = ValueNoise(waveColumn * 0.7, waveRow * 1.3, look.seed + 7) - 0.5;
    const double reach = 0.15 + depth;
    return { across * 2.0 * look.rippleWidth * reach, along * 6.0 * reach };
}

} // namespace

void ReflectIntoWater(QImage& image, const WaterLook& look)
{
    const QImage above = image.copy();
    const int waterRows = image.height() - look.surfaceY;
    const QRgb water = look.waterColour.rgb();
    for (int y = look.surfaceY; y < image.height(); ++y) {
        const int distance = y - look.surfaceY;
        const double depth = double(distance) / waterRows;
        const double reflection
            = look.reflectionAtSurface + (look.reflectionNear - look.reflectionAtSurface) * depth;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QPointF shift = RippleShift(x, distance, depth, look);
            const int sourceX = std::clamp(int(x + shift.x()), 0, image.width() - 1);
            // Before the ripple shift, row surfaceY + 10 mirrors row surfaceY - 11. The clamp
            // keeps the source above the water line and repeats the top row when the mirror runs
            // out of picture; its bounds need surfaceY to be at least 1.
            const int sourceY
                = std::clamp(int(look.surfaceY - 1 - distance + shift.y()), 0, look.surfaceY - 1);
            const QRgb mirrored = above.pixel(sourceX, sourceY);
            // The same vertical shift that bends the mirror also shades it: a shift of 1.5 with
            // rippleShade 0.2 at depth 0.5 gives 1 + 0.2 * 0.5 * 0.8 = 1.08.
            const double wave = 1.0 + look.rippleShade * (shift.y() / 3.0) * (0.3 + depth);
            row[x] = ScaleRgb(BlendRgb(water, mirrored, reflection), wave);
        }
    }
}
