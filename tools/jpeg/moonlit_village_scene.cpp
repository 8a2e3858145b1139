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
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Draws a night landscape in layers, from the sky down to the grass, into one 32-bit image.
// DrawMoonlitVillage drives the work and switches between a QPainter for shapes and direct
// blending of pixel rows for the moon and clouds, closing the first painter before it touches the
// rows. Later layers cover earlier ones, so the order of calls decides what stands in front.
// NightFrame hands the picture size and the moon's place to the sky steps, while a Hill supplies
// the ground line for its own slope and for what stands on it. Buildings and trees have pixel
// sizes but are spread by fractions of the width.
struct NightFrame {
    QSize size;
    QPointF moon;
    double moonRadius;
};

// A rolling hill line: a broad bump with gentle unevenness, as a function so that houses
// can stand on it.
struct Hill {
    // halfWidth is the distance at which the bump has dropped to 37 % of its height, not the place
    // where the hill ends. baseY is the level the bump rises from, counted downwards from the top
    // of the picture.
    double centreX, baseY, height, halfWidth;
    uint32_t seed;

    // Height is subtracted because y grows downwards. The bump is a Gaussian: 1 at centreX, 0.37
    // one halfWidth away and about 0.02 at two. A noise value of 0.5 leaves the line alone, and
    // 0.7 lifts it by 0.2 * 0.25 = 0.05 of the height.
    double TopAt(double x) const
    {
        const double t = (x - centreX) / halfWidth;
        const double bump = std::exp(-t * t);
        const double unevenness = (FractalNoise(x / 90.0, 0.5, 3, seed) - 0.5) * 0.25;
        return baseY - height * (bump + unevenness);
    }

    // The outline runs 2 pixels past both sides of the picture, so the smoothed vertical edges of
    // the shape fall outside it. The caller picks a bottom beyond the last row for the same
    // reason.
    QPainterPath Path(double width, double bottom) const
    {
        QPainterPath path(QPointF(-2, bottom));
        for (double x = -2; x <= width + 2; x += 3)
            path.lineTo(x, TopAt(x));
        path.lineTo(width + 2, bottom);
        path.closeSubpath();
        return path;
    }
};

void PaintSky(QPainter& painter, const NightFrame& frame)
{
    // The gradient ends at three quarters of the height; below that Qt goes on with the last
    // colour. The fill must cover the whole image, because a new QImage holds undefined pixels and
    // the later sky steps blend with what is there.
    QLinearGradient sky(0, 0, 0, frame.size.height() * 0.75);
    sky.setColorAt(0.00, QColor(0x04, 0x08, 0x1c));
    sky.setColorAt(0.45, QColor(0x0c, 0x19, 0x3c));
    sky.setColorAt(0.80, QColor(0x1e, 0x35, 0x63));
    sky.setColorAt(1.00, QColor(0x34, 0x4f, 0x7e));
    painter.fillRect(QRect(QPoint(0, 0), frame.size), sky);
}

void PaintStars(QPainter& painter, const NightFrame& frame)
{
    Randomness random(2024);
    painter.setPen(Qt::NoPen);
    for (int star = 0; star < 420; ++star) {
        const QPointF place(random.Between(0, frame.size.width()),
            std::pow(random.Unit(), 1.4) * frame.size.height() * 0.62);
        const double fromMoon = std::hypot(place.x() - frame.moon.x(), place.y() - frame.moon.y());
        // Stars fade out near the moon. With its radius of 50 the factor is 0 up to 75 pixels from
        // the centre and reaches 1 at 200.
        const double moonGlare
            = SmoothStep(frame.moonRadius * 1.5, frame.moonRadius * 4.0, fromMoon);
        // The power makes most stars faint: a draw of 0.5 gives 0.22, and away from the moon it
        // takes a draw above about 0.76 to pass the 0.55 that earns a glow below.
        const double brightness = std::pow(random.Unit(), 2.2) * moonGlare;
        const double radius = 0.45 + brightness * 1.1;
        const QColor tint = random.Chance(0.3) ? QColor(255, 226, 200) : QColor(210, 225, 255);
        painter.setBrush(WithAlpha(tint, 0.35 + 0.65 * brightness));
        painter.drawEllipse(place, radius, radius);
        if (brightness > 0.55)
            PaintGlow(painter, place, 7.0 * brightness, WithAlpha(tint, 0.5));
    }
}

// The moon's disc is drawn pixel by pixel: darker seas from noise, a slightly dimmer rim,
// and an edge smoothed over one pixel.
void AddMoonDisc(QImage& image, const NightFrame& frame)
{
    const QRgb highland = qRgb(0xfb, 0xf8, 0xea);
    const QRgb sea = qRgb(0xc4, 0xc6, 0xc4);
    // Two extra pixels make room for the truncated centre and the soft rim. The loops go straight
    // to the rows without clamping, so this square has to lie inside the picture; with the moon at
    // 0.19 of the height, that takes a height of at least 274.
    const int reach = int(frame.moonRadius) + 2;
    for (int y = int(frame.moon.y()) - reach; y <= int(frame.moon.y()) + reach; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = int(frame.moon.x()) - reach; x <= int(frame.moon.x()) + reach; ++x) {
            const double dx = x + 0.5 - frame.moon.x();
            const double dy = y + 0.5 - frame.moon.y();
            const double distance = std::hypot(dx, dy);
            // Coverage is measured from the pixel's centre: with radius 50 it is 1 at a distance
            // of 49.5, one half at 50 and 0 at 50.5.
            const double coverage = Clamp01(frame.moonRadius - distance + 0.5);
            if (coverage <= 0.0)
                continue;
            // The noise is sampled relative to the moon's centre, so the seas move with the moon
            // when its place in the frame changes.
            const double seas = SmoothStep(0.5, 0.68, FractalNoise(dx / 26.0, dy / 26.0, 4, 5));
            // The cube keeps the dimming close to the rim: the factor is 0.98 at half the radius
            // and 0.84 at the edge.
            const double limb = 1.0 - 0.16 * std::pow(distance / frame.moonRadius, 3.0);
            const QRgb surface = ScaleRgb(BlendRgb(highland, sea, seas * 0.75), limb);
            row[x] = BlendRgb(row[x], surface, coverage);
        }
    }
}

void PaintMoonHalo(QPainter& painter, const NightFrame& frame)
{
    // The wide blue glow goes first and the tighter, paler one on top of it. Both are painted
    // before the disc, which then covers their centre.
    PaintGlow(painter, frame.moon, frame.moonRadius * 6.0, QColor(120, 150, 230, 70));
    PaintGlow(painter, frame.moon, frame.moonRadius * 2.2, QColor(215, 228, 255, 120));
}

// Thin veils of cloud drifting past the moon, silvered where they are close to it.
void AddMoonlitClouds(QImage& image, const NightFrame& frame)
{
    const QRgb far = qRgb(0x2a, 0x38, 0x5e);
    const QRgb silver = qRgb(0xc8, 0xd4, 0xf0);
    const int bottom = int(frame.size.height() * 0.5);
    for (int y = 0; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The x scale is seven times the y scale, which stretches the noise into flat streaks;
            // adding y / 420 slants them by one pixel sideways for every two down.
            const double veil = FractalNoise(x / 210.0 + y / 420.0, y / 30.0, 5, 77);
            // The second factor has faded to nothing at half the height, which is where the row
            // loop stops, so the clouds end without a visible cut.
            const double cover = SmoothStep(0.55, 0.78, veil)
                * (1.0 - SmoothStep(0.3, 0.5, double(y) / image.height()));
            if (cover <= 0.0)
                continue;
            // Nearness is 1 at the moon's centre and 0.37 at 120 pixels. It drives both colour and
            // opacity, which climbs from 0.45 far away to 0.85 at the moon.
            const double nearness
                = std::exp(-std::hypot(x - frame.moon.x(), y - frame.moon.y()) / 120.0);
            row[x] = BlendRgb(
                row[x], BlendRgb(far, silver, nearness), cover * (0.45 + 0.4 * nearness));
        }
    }
}

// Each range is darker and bluer than the one behind it; moonlight catches their crests.
void PaintHill(QPainter& painter, const Hill& hill, QSize size, QColor crest, QColor foot)
{
    // The gradient is tied to the hill's own height rather than to the picture, so a low hill and
    // a tall one both show the crest colour near the top.
    QLinearGradient shade(0, hill.baseY - hill.height * 1.1, 0, hill.baseY + size.height() * 0.1);
    shade.setColorAt(0.0, crest);
    shade.setColorAt(1.0, foot);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(hill.Path(size.width(), size.height() + 2));
    QPainterPath crestLine(QPointF(-2, hill.TopAt(-2)));
    // The first point is at -2 and the next at 1, the same three-pixel steps that Path takes, so
    // the light line lies exactly on the edge of the filled slope.
    for (double x = 1; x <= size.width() + 2; x += 3)
        crestLine.lineTo(x, hill.TopAt(x));
    painter.setPen(QPen(WithAlpha(crest.lighter(170), 0.45), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(crestLine);
}

struct House {
    // x is the middle of the house, not its left edge. litWindows runs from 0 to 2 and is used up
    // from the left.
    double x, width, height, roofHeight;
    int litWindows;
};

void PaintWindow(QPainter& painter, QRectF window, bool lit)
{
    painter.setPen(Qt::NoPen);
    // A lit window also gets a glow painted over it, 3.2 times its width, which spills onto the
    // wall. Pen and brush are set here, so callers need not prepare them.
    painter.setBrush(lit ? QColor(0xff, 0xd0, 0x70) : QColor(0x10, 0x16, 0x2c));
    painter.drawRect(window);
    if (lit)
        PaintGlow(painter, window.center(), window.width() * 3.2, QColor(255, 180, 80, 110));
}

void PaintHouse(QPainter& painter, const House& house, double groundY)
{
    // The wall goes 8 pixels below groundY so that its lower corners still meet the hill where the
    // ground drops away across the width of the house.
    const QRectF wall(
        house.x - house.width / 2, groundY - house.height, house.width, house.height + 8);
    QLinearGradient moonlit(wall.left(), 0, wall.right(), 0);
    moonlit.setColorAt(0.0, QColor(0x1a, 0x22, 0x40));
    moonlit.setColorAt(1.0, QColor(0x3a, 0x47, 0x70));
    painter.setPen(Qt::NoPen);
    painter.setBrush(moonlit);
    painter.drawRect(wall);

    painter.setBrush(QColor(0x2a, 0x1e, 0x30));
    // The chimney comes before the roof, which hides its lower end: it starts 0.3 of the roof's
    // height above the wall, where the roof is still in front of it.
    painter.drawRect(QRectF(wall.right() - house.width * 0.28, wall.top() - house.roofHeight * 0.9,
        house.width * 0.1, house.roofHeight * 0.6)); // chimney
    QPainterPath roof(QPointF(wall.left() - 3, wall.top()));
    roof.lineTo(house.x, wall.top() - house.roofHeight);
    roof.lineTo(wall.right() + 3, wall.top());
    roof.closeSubpath();
    QLinearGradient tiles(wall.left(), 0, wall.right(), 0);
    tiles.setColorAt(0.0, QColor(0x26, 0x1c, 0x2c));
    tiles.setColorAt(1.0, QColor(0x4a, 0x38, 0x4e));
    painter.setBrush(tiles);
    painter.drawPath(roof);

    const double windowSize = std::max(3.0, house.width * 0.17);
    for (int window = 0; window < 2; ++window) {
        const double left = wall.left() + house.width * (window == 0 ? 0.2 : 0.62);
        PaintWindow(painter,
            QRectF(left, wall.top() + house.height * 0.3, windowSize, windowSize * 1.3),
            window < house.litWindows);
    }
}

void PaintChurch(QPainter& painter, QPointF foot)
{
    painter.setPen(Qt::NoPen);
    // One gradient spans the nave and the tower. It is fixed in picture coordinates, so the tower,
    // standing further right, comes out brighter without a brush of its own.
    QLinearGradient moonlit(foot.x() - 30, 0, foot.x() + 30, 0);
    moonlit.setColorAt(0.0, QColor(0x1c, 0x24, 0x44));
    moonlit.setColorAt(1.0, QColor(0x40, 0x4e, 0x7a));
    painter.setBrush(moonlit);
    painter.drawRect(QRectF(foot.x() - 28, foot.y() - 34, 46, 42)); // nave
    painter.drawRect(QRectF(foot.x() + 10, foot.y() - 86, 18, 94)); // tower
    painter.setBrush(QColor(0x4a, 0x36, 0x4c));
    // The spire is centred on the tower, at 10 + 18 / 2 = 19, and overhangs it by 2 pixels a side.
    // The path stays open because filling closes it.
    QPainterPath spire(QPointF(foot.x() + 8, foot.y() - 86));
    spire.lineTo(foot.x() + 19, foot.y() - 122);
    spire.lineTo(foot.x() + 30, foot.y() - 86);
    painter.drawPath(spire);
    QPainterPath naveRoof(QPointF(foot.x() - 31, foot.y() - 34));
    naveRoof.lineTo(foot.x() - 22, foot.y() - 50);
    naveRoof.lineTo(foot.x() + 10, foot.y() - 50);
    naveRoof.lineTo(foot.x() + 10, foot.y() - 34);
    painter.drawPath(naveRoof);
    painter.setPen(QPen(QColor(0x8a, 0x92, 0xb0), 1.3));
    painter.drawLine(
        QPointF(foot.x() + 19, foot.y() - 122), QPointF(foot.x() + 19, foot.y() - 133));
    painter.drawLine(
        QPointF(foot.x() + 15.5, foot.y() - 129), QPointF(foot.x() + 22.5, foot.y() - 129));
    PaintWindow(painter, QRectF(foot.x() + 16, foot.y() - 70, 6, 10), true);
    PaintWindow(painter, QRectF(foot.x() - 18, foot.y() - 22, 5, 12), true);
    PaintWindow(painter, QRectF(foot.x() - 6, foot.y() - 22, 5, 12), true);
}

void PaintCypress(QPainter& painter, QPointF foot, double height)
{
    // Two mirrored curves go up the left side and back down the right. They do not reach their
    // control points: the tree is about 0.23 of its height across, or 11 pixels for a height of
    // 46.
    QPainterPath tree(foot);
    tree.cubicTo(foot.x() - height * 0.2, foot.y() - height * 0.3, foot.x() - height * 0.1,
        foot.y() - height * 0.8, foot.x(), foot.y() - height);
    tree.cubicTo(foot.x() + height * 0.1, foot.y() - height * 0.8, foot.x() + height * 0.2,
        foot.y() - height * 0.3, foot.x(), foot.y());
    QLinearGradient moonlit(foot.x() - height * 0.15, 0, foot.x() + height * 0.15, 0);
    moonlit.setColorAt(0.0, QColor(0x08, 0x12, 0x22));
    moonlit.setColorAt(1.0, QColor(0x1c, 0x30, 0x44));
    painter.setPen(Qt::NoPen);
    painter.setBrush(moonlit);
    painter.drawPath(tree);
}

// A round tree: three overlapping crowns, dark with the moon's light on their right.
void PaintRoundTree(QPainter& painter, QPointF foot, double size)
{
    painter.setPen(Qt::NoPen);
    // The offsets are multiples of size, which is not the tree's height. The crowns reach from 0.4
    // to 1.85 sizes above the foot, so a size of 20 fills 8 to 37 pixels above it.
    const QPointF crowns[] = { { -0.35, -0.9 }, { 0.3, -0.95 }, { 0.0, -1.35 } };
    for (const QPointF& offset : crowns) {
        const QPointF centre = foot + offset * size;
        QRadialGradient moonlit(centre + QPointF(size * 0.3, -size * 0.3), size * 0.9);
        moonlit.setColorAt(0.0, QColor(0x22, 0x38, 0x50));
        moonlit.setColorAt(1.0, QColor(0x08, 0x12, 0x22));
        painter.setBrush(moonlit);
        painter.drawEllipse(centre, size * 0.55, size * 0.5);
    }
}

// The hill passed in must be the one just painted, since everything here takes its ground from
// TopAt. The added pixels set depth: 6 for the back row and 26 for the front row, which is painted
// last and has the larger houses.
void PaintVillage(QPainter& painter, const Hill& hill, QSize size)
{
    const double w = size.width();
    const House backRow[] = {
        { w * 0.30, 22, 18, 12, 1 },
        { w * 0.37, 26, 20, 13, 0 },
        { w * 0.62, 24, 19, 12, 1 },
        { w * 0.69, 20, 16, 11, 2 },
        { w * 0.76, 22, 17, 11, 0 },
    };
    const House frontRow[] = {
        { w * 0.26, 30, 24, 15, 2 },
        { w * 0.34, 34, 26, 16, 1 },
        { w * 0.43, 28, 22, 14, 2 },
        { w * 0.58, 32, 25, 16, 1 },
        { w * 0.66, 36, 27, 17, 2 },
        { w * 0.74, 28, 22, 14, 1 },
    };
    PaintCypress(painter, QPointF(w * 0.23, hill.TopAt(w * 0.23) + 6), 46);
    for (const House& house : backRow)
        PaintHouse(painter, house, hill.TopAt(house.x) + 6);
    PaintChurch(painter, QPointF(w * 0.5, hill.TopAt(w * 0.5) + 10));
    PaintCypress(painter, QPointF(w * 0.81, hill.TopAt(w * 0.81) + 14), 52);
    PaintCypress(painter, QPointF(w * 0.47, hill.TopAt(w * 0.47) + 30), 40);
    PaintRoundTree(painter, QPointF(w * 0.2, hill.TopAt(w * 0.2) + 30), 20);
    PaintRoundTree(painter, QPointF(w * 0.86, hill.TopAt(w * 0.86) + 26), 18);
    for (const House& house : frontRow)
        PaintHouse(painter, house, hill.TopAt(house.x) + 26);
}

// A pale lane winding up from the foreground towards the village.
void PaintLane(QPainter& painter, QSize size, double villageY)
{
    const double w = size.width();
    const double h = size.height();
    // The lane is 0.16 of the width across at the bottom edge and 0.02 at the village, and this
    // narrowing gives the distance. The fade also makes it more transparent at the far end.
    QPainterPath lane(QPointF(w * 0.44, h + 2));
    lane.cubicTo(w * 0.64, h * 0.92, w * 0.3, h * 0.86, w * 0.48, villageY);
    lane.lineTo(w * 0.5, villageY);
    lane.cubicTo(w * 0.36, h * 0.86, w * 0.78, h * 0.92, w * 0.6, h + 2);
    lane.closeSubpath();
    QLinearGradient fade(0, villageY, 0, h);
    fade.setColorAt(0.0, QColor(0x3a, 0x48, 0x70, 60));
    fade.setColorAt(1.0, QColor(0x4c, 0x5a, 0x80, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    painter.drawPath(lane);
}

void PaintGrassAndFireflies(QPainter& painter, QSize size)
{
    Randomness random(99);
    const double h = size.height();
    for (int blade = 0; blade < 260; ++blade) {
        const double x = random.Between(-5, size.width() + 5);
        const double length = random.Between(10, 34);
        const double lean = random.Between(-8, 8);
        painter.setPen(
            QPen(QColor(0x16, 0x26, 0x3c), random.Between(1.0, 2.0), Qt::SolidLine, Qt::RoundCap));
        QPainterPath stem(QPointF(x, h + 2));
        // The control point stands straight above the root, so a blade rises upright and bends
        // towards its tip. Roots lie 2 pixels below the picture, hiding their round ends.
        stem.quadTo(x, h - length * 0.6, x + lean, h - length);
        // drawPath would otherwise fill the area between the curve and its chord.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(stem);
    }
    for (int firefly = 0; firefly < 22; ++firefly) {
        const QPointF place(
            random.Between(10, size.width() - 10), random.Between(h * 0.8, h * 0.97));
        PaintGlow(painter, place, random.Between(4, 8), QColor(255, 236, 130, 200));
        // The grass loop leaves a coloured pen set, which would outline the dot.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 250, 200));
        painter.drawEllipse(place, 0.9, 0.9);
    }
}

} // namespace

QImage DrawMoonlitVillage(QSize size)
{
    const double w = size.width();
    const double h = size.height();
    const NightFrame frame { size, QPointF(w * 0.71, h * 0.19), 50.0 };
    // Format_RGB32 stores a pixel in four bytes, as the row code relies on when it casts scanLine
    // to QRgb.
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintSky(painter, frame);
        PaintStars(painter, frame);
        PaintMoonHalo(painter, frame);
    }
    AddMoonDisc(image, frame);
    // The clouds come after the disc so that the veils can cross the moon's face.
    AddMoonlitClouds(image, frame);

    // The fields are centreX, baseY, height, halfWidth and seed. Different seeds keep the outlines
    // from repeating one another.
    const Hill farRange { w * 0.2, h * 0.64, h * 0.12, w * 0.5, 8 };
    const Hill farRight { w * 0.95, h * 0.64, h * 0.09, w * 0.35, 9 };
    const Hill villageHill { w * 0.52, h * 0.78, h * 0.17, w * 0.34, 10 };
    const Hill meadow { w * 0.1, h * 0.93, h * 0.1, w * 0.6, 12 };
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintHill(painter, farRange, size, QColor(0x36, 0x4c, 0x7e), QColor(0x1e, 0x2e, 0x56));
        PaintHill(painter, farRight, size, QColor(0x32, 0x48, 0x78), QColor(0x1c, 0x2a, 0x52));
        PaintHill(painter, villageHill, size, QColor(0x1c, 0x2a, 0x50), QColor(0x0c, 0x16, 0x30));
        PaintVillage(painter, villageHill, size);
        PaintHill(painter, meadow, size, QColor(0x16, 0x24, 0x42), QColor(0x06, 0x0c, 0x1c));
        // The front houses' walls end 26 + 8 = 34 pixels below the hill line, so a start at 40
        // places the lane's upper end just beneath that level.
        PaintLane(painter, size, villageHill.TopAt(w * 0.48) + 40);
        PaintGrassAndFireflies(painter, size);
    }
    // Grain and vignette go last so that they act on the finished picture as a whole.
    AddGrain(image, 3.0, 43);
    AddVignette(image, 0.35);
    return image;
}
