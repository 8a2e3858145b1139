// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour_tools.h"
#include "image_effects.h"
#include "noise.h"
#include "randomness.h"
#include "scenes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

// Draws a sea at sunset from back to front, with a SunsetFrame carrying the horizon row and the
// sun's place to the steps that need them. Sky, clouds, sun, shores and gulls come first, then the
// water with its glitter, and the boats last. Steps that use a QPainter alternate with steps that
// write scan lines, and each painter is closed before pixels are written directly. The boats are
// drawn in their own coordinates and placed by their waterline.
struct SunsetFrame {
    QSize size;
    int horizon;
    QPointF sun;
    double sunRadius;
};

void PaintSky(QPainter& painter, const SunsetFrame& frame)
{
    QLinearGradient sky(0, 0, 0, frame.horizon);
    sky.setColorAt(0.00, QColor(0x1c, 0x1f, 0x4d));
    sky.setColorAt(0.30, QColor(0x55, 0x33, 0x6e));
    sky.setColorAt(0.56, QColor(0xbd, 0x4f, 0x78));
    sky.setColorAt(0.80, QColor(0xf0, 0x8a, 0x4b));
    sky.setColorAt(1.00, QColor(0xff, 0xd4, 0x8c));
    painter.fillRect(QRectF(0, 0, frame.size.width(), frame.horizon), sky);
}

void PaintSun(QPainter& painter, const SunsetFrame& frame)
{
    // The wide, faint glow goes down first, then the tighter, stronger one, and the disc on top of
    // both.
    PaintGlow(painter, frame.sun, frame.size.width() * 0.45, QColor(255, 150, 80, 120));
    PaintGlow(painter, frame.sun, frame.sunRadius * 3.2, QColor(255, 225, 160, 200));
    QRadialGradient disc(frame.sun, frame.sunRadius);
    disc.setColorAt(0.0, QColor(0xff, 0xfc, 0xee));
    disc.setColorAt(0.7, QColor(0xff, 0xec, 0xb0));
    disc.setColorAt(1.0, QColor(0xff, 0xc8, 0x6e));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(frame.sun, frame.sunRadius, frame.sunRadius);
}

// Long streaks of cloud, dark violet where they face away and glowing where the low sun
// catches their undersides: the light side is found by looking at the cloud towards the sun.
void AddClouds(QImage& image, const SunsetFrame& frame)
{
    const QRgb shadowSide = qRgb(0x4e, 0x2c, 0x5c);
    const QRgb litSide = qRgb(0xff, 0xa8, 0x78);
    const QRgb nearSun = qRgb(0xff, 0xe2, 0xa8);
    for (int y = 0; y < frame.horizon - 12; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double height = double(y) / frame.horizon;
        // Clouds fade in between 5 and 30 percent of the way down to the horizon and out again
        // between 72 and 95 percent, so the top of the sky and the strip over the sea stay clear.
        const double band = SmoothStep(0.05, 0.3, height) * (1.0 - SmoothStep(0.72, 0.95, height));
        for (int x = 0; x < image.width(); ++x) {
            // Dividing x by 300 but y by 34 makes the clouds about nine times as long as they are
            // high.
            const double density = FractalNoise(x / 300.0, y / 34.0, 5, 11) * band;
            const double cover = SmoothStep(0.40, 0.62, density);
            if (cover <= 0.0)
                continue;
            // The same noise 9 rows further down, towards the sun. Scale, octaves, seed and band
            // must match those of density, or the difference would no longer show which way the
            // cloud thins out. With density 0.55, 0.52 below it and height 0.5, lit is 0.27 + 0.35
            // + 0.2 = 0.82.
            const double towardSun = FractalNoise(x / 300.0, (y + 9) / 34.0, 5, 11) * band;
            const double lit = Clamp01((density - towardSun) * 9.0 + 0.35 + height * 0.4);
            const double sunDistance = std::hypot(x - frame.sun.x(), (y - frame.sun.y()) * 1.8);
            const double sunNearness = std::exp(-sunDistance / 260.0);
            const QRgb lightColour = BlendRgb(litSide, nearSun, sunNearness);
            const QRgb cloud = BlendRgb(shadowSide, lightColour, lit);
            row[x] = BlendRgb(row[x], cloud, cover * 0.92);
        }
    }
}

QPainterPath HillPath(double left, double right, double base, double height, uint32_t seed)
{
    QPainterPath hill(QPointF(left, base));
    const int kSteps = 48;
    for (int step = 0; step <= kSteps; ++step) {
        const double t = double(step) / kSteps;
        // The sine brings the outline down to the base at both ends, and the noise lowers it to
        // between 0.6 and 1.0 of its value in between. The product must not turn negative, because
        // std::pow with an exponent of 0.8 would then return NaN.
        const double shape = std::sin(t * M_PI) * (0.6 + 0.4 * FractalNoise(t * 5.0, 0.5, 3, seed));
        hill.lineTo(left + (right - left) * t, base - height * std::pow(shape, 0.8));
    }
    hill.closeSubpath();
    return hill;
}

void PaintFarShores(QPainter& painter, const SunsetFrame& frame)
{
    const double base = frame.horizon + 1;
    painter.setPen(Qt::NoPen);
    QLinearGradient haze(0, base - 50, 0, base);
    haze.setColorAt(0.0, QColor(0x4a, 0x2c, 0x55));
    haze.setColorAt(1.0, QColor(0x8a, 0x4c, 0x66));
    painter.setBrush(haze);
    // The hills have fixed x positions that run past both edges of a picture 1024 wide, so their
    // outer ends are cut off by the frame.
    painter.drawPath(HillPath(-80, 360, base, 46, 3));
    painter.setBrush(QColor(0x9a, 0x58, 0x6c));
    painter.drawPath(HillPath(820, 1100, base, 16, 5));
}

void PaintGull(QPainter& painter, QPointF centre, double span)
{
    // Two arcs meet at the body to form the wings. The pen grows with the span, 2.4 pixels for a
    // span of 15, so small gulls do not look heavier than large ones.
    QPainterPath gull(QPointF(centre.x() - span, centre.y() - span * 0.15));
    gull.quadTo(centre.x() - span * 0.45, centre.y() - span * 0.55, centre.x(), centre.y());
    gull.quadTo(centre.x() + span * 0.45, centre.y() - span * 0.55, centre.x() + span,
        centre.y() - span * 0.2);
    painter.setPen(QPen(QColor(0x2a, 0x18, 0x30), span * 0.16, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(gull);
}

void PaintGulls(QPainter& painter, const SunsetFrame& frame)
{
    const double w = frame.size.width();
    const double h = frame.horizon;
    PaintGull(painter, QPointF(w * 0.22, h * 0.30), 15);
    PaintGull(painter, QPointF(w * 0.27, h * 0.36), 11);
    PaintGull(painter, QPointF(w * 0.18, h * 0.40), 9);
    PaintGull(painter, QPointF(w * 0.80, h * 0.22), 8);
}

// The sun's path on the water: sparkles on the ripples, widening towards the viewer.
void AddSunGlitter(QImage& image, const SunsetFrame& frame)
{
    const QRgb sparkle = qRgb(0xff, 0xe8, 0xb0);
    const int waterRows = image.height() - frame.horizon;
    for (int y = frame.horizon; y < image.height(); ++y) {
        const int distance = y - frame.horizon;
        const double depth = double(distance) / waterRows;
        // In a picture 768 rows high the path is about 40 pixels to each side at the horizon and
        // about 281 at the bottom row.
        const double halfWidth = frame.sunRadius * 0.9 + distance * 0.75;
        // The logarithm makes the ripples taller towards the viewer: the first row below the
        // horizon moves 7.3 steps through the noise, a row 300 further down only about 0.13.
        // Adding 5 keeps the logarithm away from zero at the horizon.
        const double waveRow = 40.0 * std::log(distance + 5.0);
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double across = (x - frame.sun.x()) / halfWidth;
            const double path = std::exp(-across * across);
            // Skips the noise where the path is too faint to matter, beyond about 2.1 half widths
            // from the sun.
            if (path < 0.01)
                continue;
            const double wave = FractalNoise(x / (5.0 + distance * 0.3), waveRow, 3, 29);
            const double glint = SmoothStep(0.5, 0.72, wave) * path * (1.0 - 0.5 * depth) * 1.2;
            row[x] = ScreenRgb(row[x], sparkle, glint);
        }
    }
}

QPainterPath HullPath()
{
    // Hull and sails share one set of coordinates: y 0 is the waterline, negative y is up and the
    // bow points right. The hull reaches 3 units below the waterline.
    QPainterPath hull(QPointF(-62, -15));
    hull.lineTo(72, -19);
    hull.quadTo(62, -4, 46, 3);
    hull.lineTo(-48, 3);
    hull.quadTo(-58, -4, -62, -15);
    return hull;
}

QPainterPath MainsailPath()
{
    QPainterPath sail(QPointF(1, -150));
    sail.quadTo(-14, -80, -56, -26);
    sail.lineTo(1, -26);
    sail.closeSubpath();
    return sail;
}

QPainterPath JibPath()
{
    QPainterPath sail(QPointF(9, -138));
    sail.quadTo(44, -82, 68, -24);
    sail.quadTo(38, -20, 12, -26);
    sail.closeSubpath();
    return sail;
}

// A small sloop seen against the light: dark hull, sails glowing where the sun shines
// through them, a thin line of light along the deck.
void PaintSloop(QPainter& painter, QPointF waterline, double scale, double sunSide)
{
    painter.save();
    painter.translate(waterline);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);

    // sunSide is the place of the brightest stop along the sails, from 0 at the left to 1 at the
    // right; 0.9 puts it at x 55.6. It has to stay strictly between the two fixed stops.
    QLinearGradient sailLight(-56, 0, 68, 0);
    sailLight.setColorAt(0.0, QColor(0x3a, 0x22, 0x3c));
    sailLight.setColorAt(sunSide, QColor(0xd9, 0x86, 0x62));
    sailLight.setColorAt(1.0, QColor(0x6e, 0x38, 0x48));
    painter.setBrush(sailLight);
    painter.drawPath(MainsailPath());
    painter.drawPath(JibPath());

    painter.setPen(QPen(QColor(0x1a, 0x10, 0x1e), 2.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, -16), QPointF(5, -156)); // mast
    painter.drawLine(QPointF(5, -27), QPointF(-58, -24)); // boom
    painter.setPen(QPen(QColor(0x1a, 0x10, 0x1e), 1.0));
    painter.drawLine(QPointF(5, -156), QPointF(72, -19)); // forestay
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1a, 0x10, 0x1e));
    QPainterPath pennant(QPointF(5, -156));
    pennant.lineTo(-16, -152);
    pennant.lineTo(5, -148);
    painter.drawPath(pennant);

    painter.setBrush(QColor(0x1c, 0x11, 0x22));
    painter.drawPath(HullPath());
    painter.setPen(QPen(QColor(0xf3, 0xa0, 0x62), 1.6));
    painter.drawLine(QPointF(-60, -15), QPointF(71, -19));
    painter.restore();
}

// The boat's reflection: its picture turned over at the waterline, wavering and dimmer.
void PaintSloopReflection(QImage& image, QPointF waterline, double scale, double sunSide)
{
    // The sloop is painted upright on an empty layer, where alpha alone tells which pixels belong
    // to it. Below, only that alpha is read, and the reflection gets one dark colour.
    QImage layer(image.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintSloop(painter, waterline, scale, sunSide);
    }
    const int axis = int(waterline.y());
    for (int y = axis; y < image.height(); ++y) {
        const int distance = y - axis;
        // Mirrors the row at the waterline: with the axis at 541, row 600 takes its pixels from
        // row 482. The loop ends once the mirrored row would lie above the picture.
        const int sourceY = axis - distance;
        if (sourceY < 0)
            break;
        const double waver = ValueNoise(0.5, distance / 3.0, 19) - 0.5;
        // Neighbouring rows shift by similar amounts because the noise needs three rows for one
        // lattice step. The sway grows with the distance, up to 2 pixels at the waterline and 8 at
        // 100 rows below.
        const int shift = int(std::lround(waver * (4.0 + distance * 0.12)));
        const auto* source = reinterpret_cast<const QRgb*>(layer.constScanLine(sourceY));
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fade = 0.55 * std::exp(-distance / 160.0);
        for (int x = 0; x < image.width(); ++x) {
            // The shift can point past either side, so the column is held inside the row.
            const int sourceX = std::clamp(x + shift, 0, image.width() - 1);
            const double alpha = qAlpha(source[sourceX]) / 255.0 * fade;
            if (alpha > 0.0)
                row[x] = BlendRgb(row[x], qRgb(0x1c, 0x12, 0x26), alpha);
        }
    }
}

void PaintWake(QPainter& painter, QPointF waterline, double scale)
{
    painter.setPen(QPen(QColor(255, 214, 170, 90), 1.4 * scale));
    painter.setBrush(Qt::NoBrush);
    // Each line starts further behind the boat and lower than the one before. At scale 1.25 they
    // are 100 pixels long and begin 50 pixels further left each time.
    for (int line = 0; line < 3; ++line) {
        const double y = waterline.y() + (4 + line * 5) * scale;
        const double start = waterline.x() - (60 + line * 40) * scale;
        painter.drawLine(QPointF(start - 50 * scale, y), QPointF(start + 30 * scale, y));
    }
}

} // namespace

QImage DrawSunsetSea(QSize size)
{
    const int horizon = int(size.height() * 0.58);
    // At 1024 by 768 the horizon is row 445 and the sun's centre is at y 419. With a radius of 44
    // the disc reaches 18 rows below the horizon, so it is painted before the water.
    const SunsetFrame frame { size, horizon, QPointF(size.width() * 0.64, horizon - 26.0), 44.0 };
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintSky(painter, frame);
    }
    AddClouds(image, frame);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintSun(painter, frame);
        PaintFarShores(painter, frame);
        PaintGulls(painter, frame);
    }
    // PaintSky stops at the horizon, so this step has to come before anything that blends into the
    // water's pixels.
    ReflectIntoWater(image, { horizon, QColor(0x2c, 0x22, 0x4e), 0.88, 0.45, 18.0, 0.25, 17 });
    AddSunGlitter(image, frame);

    const QPointF boat(size.width() * 0.30, horizon + 96.0);
    const QPointF farBoat(size.width() * 0.77, horizon + 7.0);
    // The reflection must come before the wake and the boat, which lie over it. Its scale and
    // light are the same as in the near boat's PaintSloop call below, so that the two outlines
    // match.
    PaintSloopReflection(image, boat, 1.25, 0.9);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintWake(painter, boat, 1.25);
        // The sun stands to the left of the far boat and to the right of the near one, hence 0.2
        // here and 0.9 there.
        PaintSloop(painter, farBoat, 0.22, 0.2);
        PaintSloop(painter, boat, 1.25, 0.9);
    }
    AddGrain(image, 2.5, 41);
    AddVignette(image, 0.28);
    return image;
}
