// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_tools.h"
#include "image_effects.h"
#include "noise.h"
#include "randomness.h"
#include "scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <vector>

namespace {

// Draws a daytime lake below two mountain ranges, with clouds and a rainbow, into one 32-bit
// image. DrawMountainLake first builds everything above the shore row, from the sky forwards to
// the far forest, then derives the water from it and finally paints the near banks over the water.
// The ranges are computed pixel by pixel: a ridge height for every column gives the summits, the
// summits give crest lines, and the distance to a crest decides between sunlit and shaded colours.
// LakeFrame shares the shore and the rainbow's geometry between the steps, and painters are closed
// before pixel rows are blended directly.
struct LakeFrame {
    QSize size;
    int shore; // the far shore line, where the lake's mirror begins
    QPointF rainbowCentre;
    double rainbowRadius;
};

void PaintSky(QPainter& painter, const LakeFrame& frame)
{
    QLinearGradient sky(0, 0, 0, frame.shore);
    sky.setColorAt(0.0, QColor(0x2f, 0x6e, 0xc4));
    sky.setColorAt(0.55, QColor(0x7c, 0xb6, 0xea));
    sky.setColorAt(1.0, QColor(0xd6, 0xea, 0xf4));
    // Rows from the shore downwards stay undefined here; no step draws there before the reflection
    // is made.
    painter.fillRect(QRectF(0, 0, frame.size.width(), frame.shore), sky);
}

// Heaped clouds: white tops, grey-blue undersides, thinning towards the horizon.
void AddClouds(QImage& image, const LakeFrame& frame)
{
    const QRgb shade = qRgb(0x9a, 0xae, 0xc8);
    const QRgb white = qRgb(0xfd, 0xfe, 0xff);
    const int bottom = int(frame.shore * 0.6);
    for (int y = 0; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // This is 0 at the top of the picture and 1 where the clouds end, so it grows downwards
        // despite its name.
        const double height = double(y) / bottom;
        for (int x = 0; x < image.width(); ++x) {
            const double puff = FractalNoise(x / 190.0, y / 95.0, 6, 31);
            // The height term thins the clouds towards the horizon. The slow sine thins them most
            // near x = 408 and thickens them most near x = 1225, which keeps the cover uneven
            // across the picture.
            const double density = puff - 0.18 * height - 0.1 * std::sin(x / 260.0);
            const double cover = SmoothStep(0.46, 0.62, density);
            if (cover <= 0.0)
                continue;
            // The same noise 14 pixels higher up tells tops from undersides. Near the top of the
            // picture, where the sine is 0, a density of 0.60 under a value of 0.55 gives 0.55 +
            // 0.05 * 6 = 0.85, almost white; thicker cloud above turns the difference negative and
            // the pixel grey.
            const double above = FractalNoise(x / 190.0, (y - 14) / 95.0, 6, 31);
            const double lit = Clamp01(0.55 + (density - above) * 6.0 - height * 0.3);
            row[x] = BlendRgb(row[x], BlendRgb(shade, white, lit), cover);
        }
    }
}

// The rainbow's colours from its inner edge (violet) to its outer edge (red).
QRgb SpectrumAt(double t)
{
    const QRgb stops[] = { qRgb(0x8a, 0x3c, 0xd8), qRgb(0x36, 0x5c, 0xf0), qRgb(0x2c, 0xc0, 0x5a),
        qRgb(0xf4, 0xe8, 0x30), qRgb(0xff, 0x96, 0x22), qRgb(0xf0, 0x2e, 0x2a) };
    const double scaled = Clamp01(t) * (std::size(stops) - 1);
    // The index stops at the last pair of colours. At t = 1 the scaled value is 5 and the index 4,
    // so the blend lands fully on red instead of reading past the array; t = 0.5 gives index 2 and
    // a half-way mix of green and yellow.
    const int index = std::min(int(scaled), int(std::size(stops)) - 2);
    return BlendRgb(stops[index], stops[index + 1], scaled - index);
}

void AddRainbow(QImage& image, const LakeFrame& frame)
{
    const double kBand = 40.0;
    for (int y = 0; y < frame.shore; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The two fades peak together around the middle of the sky. The strength computed from
        // them is 0.28 in the top row, 0.7 at half the shore's height and 0.35 close to the shore.
        const double lowFade = 1.0 - SmoothStep(frame.shore * 0.55, frame.shore * 1.0, y);
        const double highFade = SmoothStep(0.0, frame.shore * 0.5, y);
        for (int x = 0; x < image.width(); ++x) {
            const double r = std::hypot(x - frame.rainbowCentre.x(), y - frame.rainbowCentre.y());
            // Both values run from 0 to 1 across a bow. With radius 400 the main bow covers 400 to
            // 440 pixels from the centre and the outer, fainter one 520 to 576.
            const double primary = (r - frame.rainbowRadius) / kBand;
            const double secondary = (r - frame.rainbowRadius * 1.3) / (kBand * 1.4);
            const double strength = (0.35 + 0.35 * lowFade) * (0.4 + 0.6 * highFade);
            if (primary > -3.0 && primary < 0.0) // the sky is brighter inside the bow
                row[x] = ScreenRgb(
                    row[x], qRgb(255, 255, 255), 0.06 * strength * SmoothStep(-3.0, 0.0, primary));
            // The sine is 0 at both edges of the band and 1 in the middle, so the bow melts into
            // the sky on either side.
            if (primary >= 0.0 && primary <= 1.0)
                row[x] = BlendRgb(
                    row[x], SpectrumAt(primary), strength * std::sin(primary * M_PI) * 0.75);
            // The outer bow's colours run the other way round, red on the inside, hence 1.0 -
            // secondary.
            if (secondary >= 0.0 && secondary <= 1.0)
                row[x] = BlendRgb(row[x], SpectrumAt(1.0 - secondary),
                    strength * std::sin(secondary * M_PI) * 0.22);
        }
    }
}

// A mountain range: a ridge line against the sky. Each peak has a sunlit face to the left
// of a crest running down from its summit and a shaded face to the right (the sun is to the
// upper left); ridged noise adds gullies, and snow stays above a line, longest on the crests.
struct Range {
    // scale is the width in pixels over which the ridge noise varies. height is a measure rather
    // than a limit, as RidgeAt can go beyond it.
    double baseY, height, scale;
    uint32_t seed;
    QRgb rockLight, rockShadow, snowLight, snowShadow;
    // The level around which snow gives way to rock. The near range sets it to 0, the top row,
    // which leaves its lower slopes bare.
    double snowLineY;

    // Folding the noise around 0.5 turns its smooth crossings into sharp ridges, and the wider
    // massif noise decides where they grow tall. With ridged 1 and massif 0.5 the result is 0.15 +
    // 0.85 * 0.38 * 1.6, about 0.67 of the height, or 153 pixels above the base for the far range.
    // The 0.15 keeps the ridge above baseY everywhere.
    double RidgeAt(double x) const
    {
        const double ridged = 1.0 - std::abs(FractalNoise(x / scale, 0.3, 5, seed) * 2.0 - 1.0);
        const double massif = FractalNoise(x / (scale * 2.5), 2.7, 3, seed + 5);
        return baseY - height * (0.15 + 0.85 * std::pow(ridged, 1.5) * std::pow(massif, 1.4) * 1.6);
    }

    // The value is 1 along the folds, where the noise is 0.5, and falls off to both sides. Adding
    // y * 0.45 to x makes the gullies lean left on their way down, and the larger y scale draws
    // them out lengthwise.
    double GulliesAt(double x, double y) const
    {
        const double n = FractalNoise((x + y * 0.45) / 26.0, y / 70.0, 4, seed + 20);
        return 1.0 - std::abs(n * 2.0 - 1.0);
    }
};

struct Peak {
    double x, top;
};

// A smaller y is higher, so a column is a summit when no neighbour within the window has a smaller
// value. Equal heights do not rule each other out, so a flat top yields several peaks. The window
// is cut at the borders, which lets an edge column count, and the highest column passes in any
// case, so the list is not empty for a picture with columns.
std::vector<Peak> FindPeaks(const std::vector<double>& ridge, int window)
{
    std::vector<Peak> peaks;
    for (int x = 0; x < int(ridge.size()); ++x) {
        bool highest = true;
        for (int other = std::max(0, x - window);
             other < std::min(int(ridge.size()), x + window) && highest; ++other)
            highest = ridge[size_t(other)] >= ridge[size_t(x)] || other == x;
        if (highest)
            peaks.push_back({ double(x), ridge[size_t(x)] });
    }
    return peaks;
}

// Signed distance from the crest below the nearest summit: negative on the sunlit face.
double DistanceFromCrest(const std::vector<Peak>& peaks, const Range& range, double x, double y)
{
    double best = 1e9;
    for (const Peak& peak : peaks) {
        // A summit below this row has no crest here yet.
        if (peak.top > y)
            continue;
        const double below = y - peak.top;
        // The wobble grows with the depth below the summit, so a crest starts exactly at its peak
        // and wanders further the lower it gets.
        const double wobble
            = (FractalNoise(below / 45.0, peak.x, 2, range.seed + 40) - 0.5) * 0.6 * below;
        // Without wobble a crest moves 35 pixels right for every 100 down. A pixel 100 below a
        // summit and 20 to its right is then at -15, still on the sunlit side.
        const double crest = peak.x + below * 0.35 + wobble;
        if (std::abs(x - crest) < std::abs(best))
            best = x - crest;
    }
    // When no summit lies at or above this row, the result is still 1e9, which RangeColour treats
    // as far into the shade.
    return best;
}

QRgb RangeColour(const Range& range, const std::vector<Peak>& peaks, int x, int y)
{
    const double crest = DistanceFromCrest(peaks, range, x, y);
    const double gullies = range.GulliesAt(x, y);
    // Contrast grows away from the crest: over 120 pixels the sunlit side goes from 0.78 to 0.90
    // and the shaded side from 0.28 to 0.18.
    const double face = crest < 0 ? 0.78 + 0.12 * SmoothStep(0, 120, -crest)
                                  : 0.28 - 0.1 * SmoothStep(0, 120, crest);
    const double edge = SmoothStep(-2.5, 2.5, crest);
    const double light = Clamp01(face * (1.0 - edge)
        + (0.28 - 0.1 * SmoothStep(0, 120, crest)) * edge + (gullies - 0.5) * 0.35);
    // Gullies move the snow line up or down locally. A value of 0.4 leaves it in place, while 0.9
    // carries the snow 60 pixels further down; the step after this spreads the change over 10
    // pixels.
    const double snowDepth = range.snowLineY - y + (gullies - 0.4) * 120.0;
    const double snow = SmoothStep(-5.0, 5.0, snowDepth);
    const QRgb rock = BlendRgb(range.rockShadow, range.rockLight, light);
    // The factor brings snow to its brightest colour at a light of 0.8, so sunlit snow stays
    // whiter than the rock's own shading would allow.
    const QRgb white = BlendRgb(range.snowShadow, range.snowLight, Clamp01(light * 1.25));
    return BlendRgb(rock, white, snow);
}

void PaintRange(QImage& image, const Range& range, int bottom)
{
    std::vector<double> ridge(size_t(image.width()));
    for (int x = 0; x < image.width(); ++x)
        ridge[size_t(x)] = range.RidgeAt(x);
    // The whole ridge must be known before this, since a summit is judged by columns on both
    // sides. A quarter of the scale as window, 57 columns for the far range, keeps small bumps
    // from growing crests of their own.
    const std::vector<Peak> peaks = FindPeaks(ridge, int(range.scale * 0.25));
    for (int x = 0; x < image.width(); ++x) {
        const double top = ridge[size_t(x)];
        for (int y = std::max(0, int(top)); y < bottom; ++y) {
            // Smooths the ridge line: with the ridge at 100.3, row 100 is covered by 0.7 and row
            // 101 completely. Where the ridge is above the picture, the loop starts at row 0 with
            // full coverage.
            const double coverage = Clamp01(y + 1.0 - top);
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            row[x] = BlendRgb(row[x], RangeColour(range, peaks, x, y), coverage);
        }
    }
}

// Haze between the ranges and the shore, the way distance pales mountains.
void AddHaze(QImage& image, int from, int to, QRgb haze, double amount)
{
    for (int y = from; y < to; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The haze starts from nothing at the upper row and approaches the full amount at the
        // lower one, so no edge shows where it begins.
        const double t = amount * SmoothStep(from, to, y);
        for (int x = 0; x < image.width(); ++x)
            row[x] = BlendRgb(row[x], haze, t);
    }
}

// A fir: tiers of drooping branches, narrowing to the tip, sunlit on the left.
void PaintPine(QPainter& painter, QPointF foot, double height, double darkness)
{
    const double width = height * 0.36;
    // Small trees still get four tiers, up to a height of 109; a 330-pixel tree gets 15.
    const int tiers = std::max(4, int(height / 22));
    const QColor sunlit = Blend(QColor(0x4c, 0x8a, 0x4e), QColor(0x1a, 0x36, 0x2c), darkness);
    const QColor shaded = Blend(QColor(0x16, 0x34, 0x26), QColor(0x0a, 0x1a, 0x16), darkness);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3a, 0x26, 0x18));
    // The trunk is painted first and reaches 0.12 of the height, past the lowest branches at 0.08,
    // so they cover its upper end.
    painter.drawRect(
        QRectF(foot.x() - height * 0.02, foot.y() - height * 0.12, height * 0.04, height * 0.12));
    for (int tier = 0; tier < tiers; ++tier) {
        const double t = double(tier) / tiers;
        // Tiers go from the bottom up, each covering the tip of the one below. The last tier stops
        // short of the nominal height: a four-tier tree ends at 0.68 + 0.175, about 0.86 of it.
        const double base = foot.y() - height * (0.08 + 0.8 * t);
        const double half = width * (1.0 - t * 0.85) * 0.5;
        const double tierHeight = height * 0.28 * (1.0 - t * 0.5);
        QPainterPath branches(QPointF(foot.x() - half, base));
        branches.quadTo(
            foot.x() - half * 0.5, base - tierHeight * 0.3, foot.x(), base - tierHeight);
        branches.quadTo(foot.x() + half * 0.5, base - tierHeight * 0.3, foot.x() + half, base);
        // These two curves form the underside, raised in the middle so that the branch ends hang
        // lowest.
        branches.quadTo(
            foot.x() + half * 0.5, base - tierHeight * 0.12, foot.x(), base - tierHeight * 0.05);
        branches.quadTo(foot.x() - half * 0.5, base - tierHeight * 0.12, foot.x() - half, base);
        QLinearGradient light(foot.x() - half, 0, foot.x() + half, 0);
        light.setColorAt(0.0, sunlit);
        light.setColorAt(0.45, Blend(sunlit, shaded, 0.4));
        light.setColorAt(1.0, shaded);
        painter.setBrush(light);
        painter.drawPath(branches);
    }
}

void PaintFarShoreForest(QPainter& painter, const LakeFrame& frame)
{
    painter.setPen(Qt::NoPen);
    QLinearGradient bank(0, frame.shore - 30, 0, frame.shore);
    bank.setColorAt(0.0, QColor(0x2e, 0x5a, 0x40));
    bank.setColorAt(1.0, QColor(0x1c, 0x3a, 0x2c));
    painter.setBrush(bank);
    QPainterPath meadow(QPointF(0, frame.shore));
    for (int x = 0; x <= frame.size.width(); x += 8)
        meadow.lineTo(x, frame.shore - 12 - 14 * FractalNoise(x / 120.0, 1.5, 3, 61));
    meadow.lineTo(frame.size.width(), frame.shore);
    meadow.closeSubpath();
    painter.drawPath(meadow);

    Randomness random(5);
    for (int pine = 0; pine < 220; ++pine) {
        const double x = random.Between(-10, frame.size.width() + 10);
        // One noise value decides both where pines stand and how tall they grow: below 0.36 it
        // leaves a gap, and 0.5 gives heights between 40 and 52 pixels. Trees at the edge of a gap
        // are therefore the smaller ones.
        const double clump = FractalNoise(x / 150.0, 4.5, 3, 62);
        if (clump < 0.36)
            continue;
        const double height = 22 + 60 * clump * random.Between(0.6, 1.0);
        PaintPine(painter, QPointF(x, frame.shore - random.Between(0, 10)), height, 0.55);
    }
}

void PaintForegroundBanks(QPainter& painter, const LakeFrame& frame)
{
    const double w = frame.size.width();
    const double h = frame.size.height();
    // The two outlines are kept because they serve twice: they are filled here, and later they
    // test whether a blade or flower stands on land.
    QPainterPath left(QPointF(0, h * 0.78));
    left.cubicTo(w * 0.12, h * 0.8, w * 0.2, h * 0.9, w * 0.34, h + 2);
    left.lineTo(0, h + 2);
    left.closeSubpath();
    QPainterPath right(QPointF(w, h * 0.74));
    right.cubicTo(w * 0.9, h * 0.76, w * 0.8, h * 0.9, w * 0.72, h + 2);
    right.lineTo(w, h + 2);
    right.closeSubpath();
    QLinearGradient grass(0, h * 0.74, 0, h);
    grass.setColorAt(0.0, QColor(0x5e, 0x9a, 0x3e));
    grass.setColorAt(1.0, QColor(0x2a, 0x52, 0x22));
    painter.setPen(Qt::NoPen);
    painter.setBrush(grass);
    painter.drawPath(left);
    painter.drawPath(right);

    Randomness random(13);
    for (int blade = 0; blade < 1400; ++blade) {
        const QPointF foot(random.Between(0, w), random.Between(h * 0.74, h + 4));
        if (!left.contains(foot) && !right.contains(foot))
            continue;
        // Blades grow towards the viewer, from 5 pixels at the top of the banks to 17 at the
        // bottom edge.
        const double length = 5 + 12 * (foot.y() - h * 0.74) / (h * 0.26);
        const QColor green
            = Blend(QColor(0x2a, 0x56, 0x22), QColor(0x8c, 0xc4, 0x5a), random.Unit());
        painter.setPen(QPen(green, 1.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(foot, foot + QPointF(random.Between(-3, 3), -length));
    }
    painter.setPen(Qt::NoPen);
    const QColor flowers[]
        = { QColor(0xff, 0xf0, 0x60), QColor(0xff, 0xff, 0xff), QColor(0xe8, 0x6a, 0xc8) };
    for (int flower = 0; flower < 90; ++flower) {
        const QPointF place(random.Between(0, w), random.Between(h * 0.8, h));
        if (!left.contains(place) && !right.contains(place))
            continue;
        // The bound has to match the number of colours in the array.
        painter.setBrush(flowers[random.Below(3)]);
        painter.drawEllipse(place, 2.2, 2.2);
    }
    // On each side the tree whose foot is lower in the picture, and so nearer, is painted second
    // and overlaps the other.
    PaintPine(painter, QPointF(w * 0.06, h * 0.86), 330, 0.1);
    PaintPine(painter, QPointF(w * 0.15, h * 0.92), 250, 0.15);
    PaintPine(painter, QPointF(w * 0.93, h * 0.84), 360, 0.1);
    PaintPine(painter, QPointF(w * 0.84, h * 0.94), 220, 0.2);
}

// Light glinting on the ripples: thin bright dashes, fewer near the viewer.
void AddGlints(QImage& image, int shore)
{
    for (int y = shore; y < image.height(); ++y) {
        const int distance = y - shore;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The logarithm packs the wave rows together at the shore and spreads them towards the
        // viewer: one noise row takes about a sixth of a pixel at the shore and 10 pixels at a
        // distance of 354. The x scale widens likewise, from 3 pixels to 53 at a distance of 200.
        const double waveRow = 36.0 * std::log(distance + 6.0);
        for (int x = 0; x < image.width(); ++x) {
            const double wave = ValueNoise(x / (3.0 + distance * 0.25), waveRow, 71);
            row[x] = ScreenRgb(row[x], qRgb(255, 255, 255), SmoothStep(0.86, 0.97, wave) * 0.3);
        }
    }
}

} // namespace

QImage DrawMountainLake(QSize size)
{
    const double w = size.width();
    const int shore = int(size.height() * 0.6);
    // The rainbow's centre is 120 pixels below the shore, so less than half of the circle shows,
    // with its inner edge at most 280 pixels above the shore.
    const LakeFrame frame { size, shore, QPointF(w * 0.52, shore + 120.0), 400.0 };
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        PaintSky(painter, frame);
    }
    AddClouds(image, frame);
    AddRainbow(image, frame);
    const Range farRange { shore - 70.0, 230.0, 230.0, 3, qRgb(0x98, 0xa0, 0xbe),
        qRgb(0x3e, 0x48, 0x6c), qRgb(0xff, 0xff, 0xff), qRgb(0x9c, 0xae, 0xd4), shore - 200.0 };
    const Range nearRange { shore - 10.0, 110.0, 150.0, 4, qRgb(0x5e, 0x86, 0x52),
        qRgb(0x1c, 0x36, 0x2e), qRgb(0xf0, 0xf4, 0xf8), qRgb(0x9a, 0xaa, 0xb8), 0.0 };
    PaintRange(image, farRange, shore);
    // The haze goes between the two ranges, paling the far one while the near one keeps its full
    // colours. The rainbow is already there, so both ranges hide its lower ends.
    AddHaze(image, int(shore - 170.0), shore, qRgb(0xc4, 0xd8, 0xea), 0.3);
    PaintRange(image, nearRange, shore);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintFarShoreForest(painter, frame);
    }
    // The reflection needs the finished scene above the shore, so the forest must be in place by
    // now. The glints lie on the water, and the banks follow later so that they are neither
    // mirrored nor covered by glints.
    ReflectIntoWater(image, { shore, QColor(0x1e, 0x4a, 0x5e), 0.85, 0.5, 9.0, 0.15, 23 });
    AddGlints(image, shore);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintForegroundBanks(painter, frame);
    }
    AddGrain(image, 2.0, 53);
    AddVignette(image, 0.22);
    return image;
}
