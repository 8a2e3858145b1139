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

// The cake is a cylinder seen from a little above: its top is an ellipse.
struct Cake {
    QPointF topCentre;
    double radiusX, radiusY, height;

    double Left() const { return topCentre.x() - radiusX; }
    double Right() const { return topCentre.x() + radiusX; }
    // The y of the base ellipse's centre, not the lowest painted point: the front edge reaches
    // radiusY further down.
    double Bottom() const { return topCentre.y() + height; }
};

// Sprinkles and confetti both pick an entry with Below(6), so adding or removing a colour means
// changing those two calls as well.
const QColor kConfettiColours[] = {
    QColor(0xff, 0x4d, 0x6d),
    QColor(0xff, 0xd2, 0x3f),
    QColor(0x3f, 0xd6, 0x8a),
    QColor(0x4d, 0xa8, 0xff),
    QColor(0xc0, 0x6c, 0xff),
    QColor(0xff, 0x9a, 0x3c),
};

// Covers the whole picture, whose pixels start out uninitialised, so it has to run before anything
// else is painted.
void PaintBackground(QPainter& painter, QSize size)
{
    QLinearGradient wall(0, 0, 0, size.height());
    wall.setColorAt(0.0, QColor(0x26, 0x0e, 0x2e));
    wall.setColorAt(0.55, QColor(0x62, 0x20, 0x44));
    wall.setColorAt(1.0, QColor(0x8e, 0x3a, 0x52));
    painter.fillRect(QRect(QPoint(0, 0), size), wall);
    Randomness random(8);
    const QColor lights[] = { QColor(255, 200, 120), QColor(255, 140, 170), QColor(200, 160, 255) };
    for (int spot = 0; spot < 16; ++spot) {
        const QPointF place(
            random.Between(0, size.width()), random.Between(0, size.height() * 0.55));
        const double radius = random.Between(7, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(WithAlpha(lights[random.Below(3)], random.Between(0.08, 0.22)));
        painter.drawEllipse(place, radius, radius);
    }
}

void PaintTable(QPainter& painter, QSize size, const Cake& cake)
{
    // The cloth begins 14 pixels above the centre of the cake's base, so the cake painted later
    // overlaps it and seems to stand on the table.
    const double tableTop = cake.Bottom() - 14;
    QLinearGradient cloth(0, tableTop, 0, size.height());
    cloth.setColorAt(0.0, QColor(0xf4, 0xd6, 0xdc));
    cloth.setColorAt(1.0, QColor(0xb8, 0x80, 0x90));
    painter.fillRect(QRectF(0, tableTop, size.width(), size.height() - tableTop), cloth);
    const QPointF plate(cake.topCentre.x(), cake.Bottom() + 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x70, 0x40, 0x50, 90));
    painter.drawEllipse(plate + QPointF(4, 6), cake.radiusX * 1.25, cake.radiusY * 1.35);
    QRadialGradient china(plate - QPointF(20, 8), cake.radiusX * 1.4);
    china.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    china.setColorAt(1.0, QColor(0xc8, 0xc4, 0xd0));
    painter.setBrush(china);
    painter.drawEllipse(plate, cake.radiusX * 1.22, cake.radiusY * 1.3);
}

// The gradient spans the cake from edge to edge in painter coordinates, so body, cream band and
// icing share one highlight 35 percent of the way across and read as one round surface.
QLinearGradient CylinderShade(const Cake& cake, const QColor& colour)
{
    QLinearGradient shade(cake.Left(), 0, cake.Right(), 0);
    shade.setColorAt(0.0, colour.darker(150));
    shade.setColorAt(0.35, colour.lighter(112));
    shade.setColorAt(0.7, colour);
    shade.setColorAt(1.0, colour.darker(170));
    return shade;
}

// Icing running over the front edge in drips of different lengths.
QPainterPath DripsPath(const Cake& cake)
{
    Randomness random(21);
    const int kDrips = 11;
    const double centreY = cake.topCentre.y();
    QPainterPath icing(QPointF(cake.Left(), centreY));
    for (int drip = 0; drip < kDrips; ++drip) {
        // The angle falls from pi to 0, which walks the front edge from left to right, a positive
        // sine being downwards on the screen. Equal steps of angle make the drips narrower towards
        // the sides: with radiusX 80 the middle one is about 23 pixels wide, the first about 3.
        const double a = M_PI - drip * M_PI / kDrips;
        const double b = M_PI - (drip + 1) * M_PI / kDrips;
        const QPointF start(
            cake.topCentre.x() + cake.radiusX * std::cos(a), centreY + cake.radiusY * std::sin(a));
        const QPointF end(
            cake.topCentre.x() + cake.radiusX * std::cos(b), centreY + cake.radiusY * std::sin(b));
        const double length = random.Between(6, 22);
        const QPointF middle = (start + end) / 2;
        const double half = (end.x() - start.x()) * 0.3;
        icing.lineTo(start);
        // One curve runs down to the tip and one back up. The control points beside the tip lie at
        // its own height, which keeps it round instead of pointed.
        icing.cubicTo(start + QPointF(half * 0.6, length * 0.5),
            middle + QPointF(-half * 1.1, length), middle + QPointF(0, length));
        icing.cubicTo(
            middle + QPointF(half * 1.1, length), end + QPointF(-half * 0.6, length * 0.5), end);
    }
    icing.lineTo(cake.Right(), centreY);
    // Returns along the back of the top ellipse, so the icing covers the top as well as the drips.
    // Qt measures arc angles counter-clockwise from three o'clock, so 0 to 180 passes over the
    // upper half.
    icing.arcTo(
        QRectF(cake.Left(), centreY - cake.radiusY, cake.radiusX * 2, cake.radiusY * 2), 0, 180);
    icing.closeSubpath();
    return icing;
}

// Paints each layer over the one before, ending with the top. It leaves the painter without a pen,
// which PaintCreamPearls relies on because it sets only a brush.
void PaintCakeBody(QPainter& painter, const Cake& cake)
{
    const QRectF bottomEllipse(
        cake.Left(), cake.Bottom() - cake.radiusY, cake.radiusX * 2, cake.radiusY * 2);
    QPainterPath body(QPointF(cake.Left(), cake.topCentre.y()));
    body.lineTo(cake.Left(), cake.Bottom());
    body.arcTo(bottomEllipse, 180, 180);
    body.lineTo(cake.Right(), cake.topCentre.y());
    body.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(CylinderShade(cake, QColor(0xf2, 0x8c, 0xb0)));
    painter.drawPath(body);

    // A band of cream between the two layers of sponge.
    const double bandY = cake.topCentre.y() + cake.height * 0.55;
    QPainterPath band(QPointF(cake.Left(), bandY));
    band.arcTo(
        QRectF(cake.Left(), bandY - cake.radiusY, cake.radiusX * 2, cake.radiusY * 2), 180, 180);
    band.lineTo(cake.Right(), bandY + 7);
    // The negative sweep comes back along the front edge, 7 pixels lower; a positive one would go
    // round the back of the cake instead.
    band.arcTo(
        QRectF(cake.Left(), bandY + 7 - cake.radiusY, cake.radiusX * 2, cake.radiusY * 2), 0, -180);
    band.closeSubpath();
    painter.setBrush(CylinderShade(cake, QColor(0xff, 0xf2, 0xe4)));
    painter.drawPath(band);

    painter.setBrush(CylinderShade(cake, QColor(0xff, 0xfa, 0xf4)));
    painter.drawPath(DripsPath(cake));
    QRadialGradient top(cake.topCentre - QPointF(16, 6), cake.radiusX * 1.2);
    top.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    top.setColorAt(1.0, QColor(0xf0, 0xe0, 0xe4));
    painter.setBrush(top);
    // One pixel smaller than the icing beneath it, which leaves a thin shaded rim.
    painter.drawEllipse(cake.topCentre, cake.radiusX - 1, cake.radiusY - 1);
}

void PaintCreamPearls(QPainter& painter, const Cake& cake)
{
    for (int pearl = 0; pearl <= 14; ++pearl) {
        // Fifteen pearls make fourteen steps, so the first and last sit at the left and right
        // edges. Pearl 7 gets pi / 2 and lands at the middle of the front.
        const double angle = M_PI - pearl * M_PI / 14;
        const QPointF place(cake.topCentre.x() + cake.radiusX * std::cos(angle),
            cake.Bottom() + cake.radiusY * std::sin(angle) - 2);
        QRadialGradient cream(place - QPointF(1.5, 2), 6);
        cream.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
        cream.setColorAt(1.0, QColor(0xe8, 0xc8, 0xd0));
        painter.setBrush(cream);
        painter.drawEllipse(place, 5.2, 4.4);
    }
}

void PaintSprinkles(QPainter& painter, const Cake& cake)
{
    Randomness random(34);
    for (int sprinkle = 0; sprinkle < 46; ++sprinkle) {
        const double angle = random.Between(0, 2 * M_PI);
        // The square root spreads the sprinkles evenly over the area; without it they would crowd
        // at the centre. A draw of 0.25 gives 0.5 * 0.85 = 0.425 of the radius.
        const double reach = std::sqrt(random.Unit()) * 0.85;
        const QPointF place(cake.topCentre.x() + cake.radiusX * reach * std::cos(angle),
            cake.topCentre.y() + cake.radiusY * reach * std::sin(angle));
        const double turn = random.Between(0, M_PI);
        painter.setPen(QPen(kConfettiColours[random.Below(6)], 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(place, place + QPointF(3.0 * std::cos(turn), 1.2 * std::sin(turn)));
    }
    painter.setPen(Qt::NoPen);
}

void PaintFlame(QPainter& painter, QPointF wickTop)
{
    PaintGlow(painter, wickTop - QPointF(0, 8), 46, QColor(255, 190, 90, 150));
    QPainterPath flame(wickTop + QPointF(0, 3));
    flame.cubicTo(wickTop + QPointF(-7, 0), wickTop + QPointF(-4, -10), wickTop + QPointF(0, -19));
    flame.cubicTo(wickTop + QPointF(4, -10), wickTop + QPointF(7, 0), wickTop + QPointF(0, 3));
    // The flame's tip is 16 pixels from this centre, about 0.94 of the radius, so it falls between
    // the last two stops and fades instead of ending in a hard edge.
    QRadialGradient fire(wickTop - QPointF(0, 3), 17);
    fire.setColorAt(0.0, QColor(0xff, 0xff, 0xf4));
    fire.setColorAt(0.35, QColor(0xff, 0xe0, 0x6a));
    fire.setColorAt(0.8, QColor(0xff, 0x8a, 0x2a));
    fire.setColorAt(1.0, QColor(0xff, 0x50, 0x20, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fire);
    painter.drawPath(flame);
    painter.setBrush(QColor(90, 140, 255, 130));
    painter.drawEllipse(wickTop + QPointF(0, 0.5), 2.2, 3.0);
}

// A twisted candle: the stripes are slanted lines kept inside the candle's outline.
void PaintCandle(
    QPainter& painter, QPointF foot, double height, const QColor& wax, const QColor& stripe)
{
    const QRectF stick(foot.x() - 4.5, foot.y() - height, 9, height);
    QLinearGradient round(stick.left(), 0, stick.right(), 0);
    round.setColorAt(0.0, wax.darker(130));
    round.setColorAt(0.4, wax.lighter(120));
    round.setColorAt(1.0, wax.darker(160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(round);
    painter.drawRoundedRect(stick, 2, 2);
    painter.save();
    painter.setClipRect(stick);
    painter.setPen(QPen(stripe, 2.4));
    // Each stripe climbs 5 pixels from left to right. Running 10 pixels past both ends leaves no
    // bare wax there, and the clip cuts off the excess.
    for (double y = stick.top() - 10; y < stick.bottom() + 10; y += 8)
        painter.drawLine(QPointF(stick.left(), y + 5), QPointF(stick.right(), y));
    // Drops the clip first, since the wick and flame lie above the stick and would otherwise be
    // cut away.
    painter.restore();
    painter.setPen(QPen(QColor(0x30, 0x20, 0x20), 1.2));
    painter.drawLine(QPointF(foot.x(), stick.top()), QPointF(foot.x(), stick.top() - 5));
    painter.setPen(Qt::NoPen);
    PaintFlame(painter, QPointF(foot.x(), stick.top() - 5));
}

void PaintConfetti(QPainter& painter, QSize size, int pieces, uint64_t seed, double minY)
{
    Randomness random(seed);
    painter.setPen(Qt::NoPen);
    for (int piece = 0; piece < pieces; ++piece) {
        const QPointF place(
            random.Between(-4, size.width() + 4), random.Between(minY, size.height()));
        const QColor colour = kConfettiColours[random.Below(6)];
        // With the origin moved to the piece, it turns about its own centre; the restore below
        // keeps these moves from adding up from piece to piece.
        painter.save();
        painter.translate(place);
        painter.rotate(random.Between(0, 180));
        // Squashes the piece's height as if it were tilted. The floor of 0.3 used below keeps an
        // edge-on piece visible: a rectangle is 2.1 to 7 pixels high.
        const double flip = std::abs(std::cos(random.Between(0, M_PI))); // turning in the air
        painter.setBrush(random.Chance(0.5) ? colour : colour.lighter(130));
        if (random.Chance(0.3))
            painter.drawEllipse(QPointF(0, 0), 2.4, 2.4 * std::max(0.3, flip));
        else
            painter.drawRect(QRectF(-2, -3.5 * std::max(0.3, flip), 4, 7 * std::max(0.3, flip)));
        painter.restore();
    }
}

} // namespace

QImage DrawBirthdayCake(QSize size)
{
    // The centre follows the picture's size, but the radii and height are fixed in pixels, so
    // another size changes the space around the cake and not the cake.
    const Cake cake { QPointF(size.width() / 2.0, size.height() * 0.56), 80, 19, 86 };
    QImage image(size, QImage::Format_RGB32);
    {
        // The painter has a block of its own so that it is finished with the image before the
        // passes below write the rows directly.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintBackground(painter, size);
        // These pieces lie behind the table and cake, which cover some of them; the second call
        // scatters more in front, over the lowest 30 percent.
        PaintConfetti(painter, size, 60, 3, 0);
        PaintTable(painter, size, cake);
        PaintCakeBody(painter, cake);
        PaintCreamPearls(painter, cake);
        PaintSprinkles(painter, cake);
        const double x = cake.topCentre.x();
        const double y = cake.topCentre.y();
        PaintCandle(
            painter, QPointF(x, y - 3), 64, QColor(0xff, 0xe0, 0x70), QColor(0xff, 0x70, 0x90));
        PaintCandle(painter, QPointF(x - 36, y + 5), 60, QColor(0x8c, 0xd0, 0xff),
            QColor(0xff, 0xff, 0xff));
        PaintCandle(painter, QPointF(x + 36, y + 5), 60, QColor(0xb8, 0xf0, 0xa0),
            QColor(0xff, 0xb0, 0x40));
        PaintConfetti(painter, size, 24, 4, size.height() * 0.7);
    }
    AddGrain(image, 2.0, 59);
    // Coming after the grain, this scales the grain along with the picture; a strength of 0.3
    // leaves the corners about 70 percent of their brightness.
    AddVignette(image, 0.3);
    return image;
}
