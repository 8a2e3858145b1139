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

// Where the stall's parts are, shared by all the painting steps.
struct Stall {
    QSize size;
    // Both positions are left edges, so the opening between the posts runs from postLeft +
    // postWidth to postRight: x 92 to 833 in a picture 925 wide.
    double postLeft, postRight, postWidth;
    // Heights in pixels from the top of the picture, so counterTop is the larger one.
    double awningBottom, counterTop;
};

const QColor kBalloonColours[] = {
    QColor(0xe8, 0x2a, 0x36),
    QColor(0xff, 0xc4, 0x1e),
    QColor(0x2f, 0xb3, 0x4c),
    QColor(0x23, 0x7d, 0xe0),
    QColor(0xff, 0x7a, 0x1a),
    QColor(0xf2, 0x5c, 0xa8),
    QColor(0x8e, 0x4c, 0xd6),
    QColor(0x1f, 0xc2, 0xc0),
};

// Beyond the posts: an evening fairground sky and the lights of a big wheel.
void PaintOutside(QPainter& painter, const Stall& stall)
{
    QLinearGradient sky(0, 0, 0, stall.size.height());
    sky.setColorAt(0.0, QColor(0x2a, 0x1d, 0x5c));
    sky.setColorAt(0.6, QColor(0xc4, 0x5a, 0x7a));
    sky.setColorAt(1.0, QColor(0xff, 0xa8, 0x6a));
    // The sky fills the whole picture, even where the stall will stand, because a new QImage
    // starts with uninitialised pixels.
    painter.fillRect(QRect(QPoint(0, 0), stall.size), sky);

    // At 925 wide the hub is at x 905 and the rim reaches back to 785. The wall and the right post
    // are painted later and cover everything left of 885, so only a part of the wheel shows.
    const QPointF hub(stall.size.width() - 20, stall.size.height() * 0.5);
    const double kRadius = 120;
    painter.setPen(QPen(QColor(0x3a, 0x22, 0x48), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(hub, kRadius, kRadius);
    for (int spoke = 0; spoke < 12; ++spoke) {
        const double angle = spoke * M_PI / 6;
        const QPointF rim(hub.x() + kRadius * std::cos(angle), hub.y() + kRadius * std::sin(angle));
        painter.setPen(QPen(QColor(0x3a, 0x22, 0x48), 1.5));
        painter.drawLine(hub, rim);
        PaintGlow(painter, rim, 9, QColor(255, 230, 150, 230));
    }
}

// Fills the opening between the posts, from the top row down to the counter, by writing the scan
// lines directly. The image must have 32 bits a pixel and contain the whole opening, since no
// bounds are checked here.
void PaintBackWall(QImage& image, const Stall& stall)
{
    const QRgb deep = qRgb(0x14, 0x1c, 0x48);
    const QRgb lit = qRgb(0x3a, 0x3a, 0x8a);
    const int left = int(stall.postLeft + stall.postWidth);
    const int right = int(stall.postRight);
    for (int y = 0; y < int(stall.counterTop); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // 0 at the awning's edge and 1 at the counter. It is negative higher up, but those rows
        // end up behind the awning.
        const double fromTop = (y - stall.awningBottom) / (stall.counterTop - stall.awningBottom);
        for (int x = left; x < right; ++x) {
            const double across = (x - image.width() / 2.0) / (image.width() / 2.0);
            // Light falls off towards both sides and downwards. In the middle it goes from 1.0
            // under the awning to 0.5 at the counter; beside the left post, where across is about
            // -0.8, it goes from 0.62 to 0.12.
            const double light = Clamp01(1.0 - 0.6 * across * across - 0.5 * fromTop);
            // The noise changes every 3 pixels across but only every 40 down, which gives upright
            // threads. Centred on zero and scaled, it shifts the light by at most 0.06 either way.
            const double cloth = (FractalNoise(x / 3.0, y / 40.0, 2, 3) - 0.5) * 0.12;
            row[x] = BlendRgb(deep, lit, Clamp01(light + cloth));
        }
    }
}

void PaintTarget(QPainter& painter, QPointF centre, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawEllipse(centre + QPointF(4, 5), radius, radius);
    // Rings go from the largest to the smallest, each covering the middle of the one before. Odd
    // rings are red, so both the rim and the bull's-eye are; radius 25 gives circles of 25, 20,
    // 15, 10 and 5.
    for (int ring = 5; ring > 0; --ring) {
        painter.setBrush(ring % 2 ? QColor(0xd8, 0x20, 0x2c) : QColor(0xf8, 0xf0, 0xe0));
        const double r = radius * ring / 5.0;
        painter.drawEllipse(centre, r, r);
    }
    QRadialGradient sheen(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.4);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 60));
    painter.setBrush(sheen);
    painter.drawEllipse(centre, radius, radius);
}

void PaintBalloon(
    QPainter& painter, QPointF centre, double radius, const QColor& colour, double sway)
{
    const QPointF knot(centre.x(), centre.y() + radius * 1.18);
    QPainterPath string(knot);
    // The two control points lean to opposite sides, which bends the string into an S. It ends 52
    // pixels below the knot, half the sway to the side.
    string.cubicTo(
        knot + QPointF(sway, 18), knot + QPointF(-sway, 34), knot + QPointF(sway * 0.5, 52));
    painter.setPen(QPen(QColor(230, 230, 240, 160), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(string);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 20, 60));
    painter.drawEllipse(centre + QPointF(5, 7), radius, radius * 1.15);
    QRadialGradient body(centre - QPointF(radius * 0.35, radius * 0.45), radius * 1.5);
    body.setColorAt(0.0, colour.lighter(165));
    body.setColorAt(0.45, colour);
    body.setColorAt(1.0, colour.darker(230));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius * 1.15);
    QPainterPath tie(knot);
    tie.lineTo(knot + QPointF(-radius * 0.16, radius * 0.14));
    tie.lineTo(knot + QPointF(radius * 0.16, radius * 0.14));
    tie.closeSubpath();
    painter.setBrush(colour.darker(150));
    painter.drawPath(tie);
    painter.setBrush(QColor(255, 255, 255, 190));
    painter.drawEllipse(
        centre - QPointF(radius * 0.38, radius * 0.5), radius * 0.16, radius * 0.26);
}

void PaintTargetsAndBalloons(QPainter& painter, const Stall& stall)
{
    // Keeps 40 pixels clear of each post: x 132 to 793 at a width of 925. The five targets then
    // stand 145.25 apart, from 172 to 753.
    const double left = stall.postLeft + stall.postWidth + 40;
    const double right = stall.postRight - 40;
    for (int target = 0; target < 5; ++target)
        PaintTarget(painter,
            QPointF(left + 40 + target * (right - left - 80) / 4, stall.awningBottom + 76), 25);
    Randomness random(7);
    const int kRows = 3;
    const int kColumns = 9;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const double stagger = row % 2 ? 0.5 : 0.0;
            // A staggered row has one balloon fewer. Its ninth would stand half a step past the
            // last column, at about x 812, where its edge could run into the post at 833.
            if (row % 2 && column == kColumns - 1)
                continue;
            const double x = left + 20 + (column + stagger) * (right - left - 40) / (kColumns - 1);
            // The rows are centred near y 260, 326 and 392. The last one hangs below the counter's
            // edge at 404, and the counter, painted afterwards, hides what sticks out.
            const double y = stall.awningBottom + 142 + row * 66 + random.Between(-4, 4);
            // The bound comes from the array itself, so the index stays valid when colours are
            // added or removed.
            const QColor colour = kBalloonColours[random.Below(int(std::size(kBalloonColours)))];
            PaintBalloon(painter, QPointF(x + random.Between(-4, 4), y), random.Between(20, 23),
                colour, random.Between(-6, 6));
        }
    }
}

// The striped awning ends in a scalloped edge, one scallop a stripe, shaded like cloth.
void PaintAwning(QPainter& painter, const Stall& stall)
{
    const double width = stall.size.width();
    const int kStripes = 14;
    // The stripes span the whole picture, not just the space between the posts, so the awning also
    // covers the tops of both: 925 / 14 is about 66 pixels a stripe.
    const double stripeWidth = width / kStripes;
    const double kTop = 0;
    const double bottom = stall.awningBottom;
    for (int stripe = 0; stripe < kStripes; ++stripe) {
        const double left = stripe * stripeWidth;
        QPainterPath cloth(QPointF(left, kTop));
        cloth.lineTo(left + stripeWidth, kTop);
        cloth.lineTo(left + stripeWidth, bottom - 18);
        // A quadratic curve reaches only halfway to its control point. With the ends at bottom -
        // 18 and the control point at bottom + 18, the scallop's lowest point is exactly
        // awningBottom: from 100 down to 118.
        cloth.quadTo(left + stripeWidth / 2, bottom + 18, left, bottom - 18);
        cloth.closeSubpath();
        const QColor base = stripe % 2 ? QColor(0xfb, 0xf1, 0xde) : QColor(0xd6, 0x1e, 0x2e);
        QLinearGradient fold(0, kTop, 0, bottom + 10);
        fold.setColorAt(0.0, base.darker(170));
        fold.setColorAt(0.55, base);
        fold.setColorAt(0.8, base.lighter(108));
        fold.setColorAt(1.0, base.darker(125));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        // The shadow is the same shape 10 pixels lower and goes down first, so just a rim of it
        // shows below the scallop.
        painter.drawPath(cloth.translated(0, 10));
        painter.setBrush(fold);
        painter.drawPath(cloth);
    }
    // The gold board comes after the stripes because it covers their upper ends.
    QLinearGradient pelmet(0, 0, 0, 28);
    pelmet.setColorAt(0.0, QColor(0x9a, 0x6a, 0x1a));
    pelmet.setColorAt(0.5, QColor(0xf6, 0xd0, 0x5a));
    pelmet.setColorAt(1.0, QColor(0x9a, 0x6a, 0x1a));
    painter.fillRect(QRectF(0, 0, width, 26), pelmet);
}

// The left edge is a parameter so that one function serves both posts; the other measures come
// from the stall.
void PaintPost(QPainter& painter, double left, const Stall& stall)
{
    QLinearGradient round(left, 0, left + stall.postWidth, 0);
    round.setColorAt(0.0, QColor(0x6a, 0x10, 0x18));
    round.setColorAt(0.4, QColor(0xe0, 0x3a, 0x3a));
    round.setColorAt(1.0, QColor(0x5a, 0x0c, 0x14));
    // The post starts 20 pixels above awningBottom because the scallops rise 18 pixels between
    // their low points; a lower start would leave gaps there. Its height is that of the whole
    // picture, and the part past the lower edge is clipped.
    painter.fillRect(
        QRectF(left, stall.awningBottom - 20, stall.postWidth, stall.size.height()), round);
    painter.setPen(QPen(QColor(0xf6, 0xd0, 0x5a), 3));
    // With the awning at 118 and the counter at 404 the slanting bands start at y 128, 174 and so
    // on up to 358. The next would start at 404 and is left out.
    for (double y = stall.awningBottom + 10; y < stall.counterTop; y += 46)
        painter.drawLine(QPointF(left, y), QPointF(left + stall.postWidth, y + 16));
}

QPointF Catenary(QPointF from, QPointF to, double sag, double t)
{
    return QPointF(from.x() + (to.x() - from.x()) * t,
        from.y() + (to.y() - from.y()) * t + sag * 4.0 * t * (1.0 - t));
}

void PaintLightGarland(QPainter& painter, QPointF from, QPointF to, double sag, int bulbs)
{
    QPainterPath wire(from);
    for (int step = 1; step <= 40; ++step)
        wire.lineTo(Catenary(from, to, sag, step / 40.0));
    painter.setPen(QPen(QColor(0x20, 0x18, 0x20), 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(wire);
    const QColor warm[] = { QColor(255, 220, 120), QColor(255, 150, 90), QColor(255, 240, 200) };
    // Starting at 1 and stopping before bulbs leaves both ends of the wire bare, so 22 gives 21
    // lamps. Each hangs 6 pixels below the wire, and its glow is painted before the glass so that
    // it stays behind.
    for (int bulb = 1; bulb < bulbs; ++bulb) {
        const QPointF place = Catenary(from, to, sag, double(bulb) / bulbs) + QPointF(0, 6);
        const QColor colour = warm[bulb % 3];
        PaintGlow(painter, place, 22, WithAlpha(colour, 0.55));
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.lighter(115));
        painter.drawEllipse(place, 4.2, 5.2);
        painter.setBrush(QColor(255, 255, 250));
        painter.drawEllipse(place - QPointF(1, 1.5), 1.6, 2.0);
    }
}

void PaintBunting(QPainter& painter, QPointF from, QPointF to, double sag, int flags)
{
    painter.setPen(QPen(QColor(0xf0, 0xe6, 0xd0), 1.2));
    QPainterPath cord(from);
    for (int step = 1; step <= 40; ++step)
        cord.lineTo(Catenary(from, to, sag, step / 40.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cord);
    painter.setPen(Qt::NoPen);
    for (int flag = 0; flag < flags; ++flag) {
        // Each flag takes the middle 80 percent of its share of the cord, which leaves a gap to
        // its neighbours. Over 925 pixels 16 flags get about 58 each: 46 of cloth and 12 of gap.
        const QPointF a = Catenary(from, to, sag, (flag + 0.1) / flags);
        const QPointF b = Catenary(from, to, sag, (flag + 0.9) / flags);
        QPainterPath pennant(a);
        pennant.lineTo(b);
        pennant.lineTo((a + b) / 2 + QPointF(0, 30));
        pennant.closeSubpath();
        // The remainder starts the colours over when there are more flags than colours; 16 flags
        // go through the eight of them twice.
        const QColor colour = kBalloonColours[flag % std::size(kBalloonColours)];
        QLinearGradient shade(a, (a + b) / 2 + QPointF(0, 30));
        shade.setColorAt(0.0, colour.lighter(120));
        shade.setColorAt(1.0, colour.darker(140));
        painter.setBrush(shade);
        painter.drawPath(pennant);
    }
}

// The counter: a polished wooden top with grain, and a red front with a gold rim and stars.
void PaintCounterTop(QImage& image, const Stall& stall)
{
    const int top = int(stall.counterTop);
    // PaintCounterFront starts at the same 34 pixels below counterTop, so the two numbers must
    // change together. All these rows have to lie inside the image.
    const int bottom = top + 34;
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fromTop = double(y - top) / (bottom - top);
        for (int x = 0; x < image.width(); ++x) {
            // The grain runs along the counter: the noise stretches over 140 pixels across but
            // only 2.2 down. The inner noise shifts it by up to 3 lattice steps, about 6.6 rows,
            // so the lines wander instead of lying straight.
            const double grain
                = FractalNoise(x / 140.0, y / 2.2 + 3.0 * ValueNoise(x / 60.0, y / 9.0, 4), 4, 9);
            const QRgb wood = BlendRgb(qRgb(0x7a, 0x3e, 0x16), qRgb(0xc4, 0x7a, 0x34), grain);
            // A bell-shaped band of light, strongest at a quarter of the depth, where it is 0.35.
            // At 0.45 of the depth it has dropped to about 0.13.
            const double sheen = std::exp(-std::pow((fromTop - 0.25) * 5.0, 2.0)) * 0.35;
            row[x] = ScreenRgb(ScaleRgb(wood, 1.05 - 0.4 * fromTop), qRgb(255, 220, 170), sheen);
        }
    }
}

QPainterPath StarPath(QPointF centre, double outer)
{
    QPainterPath star;
    for (int point = 0; point < 10; ++point) {
        // Ten corners stand 36 degrees apart, outer and inner in turn. The first is at -90
        // degrees, which points up because y grows downwards. With an outer radius of 16 the inner
        // corners lie at 6.72.
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const double r = point % 2 ? outer * 0.42 : outer;
        const QPointF corner(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        // The first corner has to be a move, since a line would start from the path's default
        // origin at 0, 0.
        point == 0 ? star.moveTo(corner) : star.lineTo(corner);
    }
    star.closeSubpath();
    return star;
}

void PaintCounterFront(QPainter& painter, const Stall& stall)
{
    const double top = stall.counterTop + 34;
    const double height = stall.size.height() - top;
    QLinearGradient front(0, top, 0, stall.size.height());
    front.setColorAt(0.0, QColor(0x5a, 0x0a, 0x14));
    front.setColorAt(0.15, QColor(0xb8, 0x1c, 0x28));
    front.setColorAt(1.0, QColor(0x6a, 0x0e, 0x18));
    painter.fillRect(QRectF(0, top, stall.size.width(), height), front);
    painter.setPen(QPen(QColor(0xf6, 0xc8, 0x4a), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(24, top + 14, stall.size.width() - 48, height - 28));
    painter.setPen(Qt::NoPen);
    // The gradient lies in picture coordinates, not in those of one star, so the whole row is
    // shaded alike.
    QLinearGradient gold(0, top + 20, 0, top + height - 20);
    gold.setColorAt(0.0, QColor(0xff, 0xe6, 0x8a));
    gold.setColorAt(1.0, QColor(0xc8, 0x8a, 0x20));
    painter.setBrush(gold);
    // Seven stars have six gaps between them. At 925 wide they stand 117.5 apart, from x 110 to
    // 815.
    for (int star = 0; star < 7; ++star)
        painter.drawPath(
            StarPath(QPointF(110 + star * (stall.size.width() - 220) / 6.0, top + height / 2), 16));
}

// A cork rifle resting on the counter, waiting for the next player: a wooden stock with
// its butt to the left, a steel barrel and a cork in the muzzle.
QPainterPath RifleStock()
{
    // The outline is in the rifle's own coordinates, with the butt at x 0 and the barrel near y 0.
    // PaintCorkRifle moves it into place.
    QPainterPath stock(QPointF(0, -8));
    stock.lineTo(14, -10);
    stock.cubicTo(40, -6, 70, -2, 100, -2);
    stock.lineTo(190, -4);
    stock.lineTo(192, 8);
    stock.lineTo(112, 10);
    stock.cubicTo(96, 12, 84, 24, 64, 26);
    stock.lineTo(18, 30);
    stock.lineTo(0, 32);
    stock.closeSubpath();
    return stock;
}

void PaintCorkRifle(QPainter& painter, const Stall& stall)
{
    // The shift and the turn below apply to everything up to restore, which also brings back the
    // caller's pen and brush. The turn of -3 degrees is anticlockwise, so the muzzle end points
    // slightly upwards.
    painter.save();
    painter.translate(stall.size.width() * 0.3, stall.counterTop + 2);
    painter.rotate(-3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRoundedRect(QRectF(10, 26, 340, 8), 4, 4);
    QLinearGradient steel(0, -6, 0, 6);
    steel.setColorAt(0.0, QColor(0xe0, 0xe4, 0xec));
    steel.setColorAt(0.45, QColor(0x7a, 0x80, 0x8c));
    steel.setColorAt(1.0, QColor(0x2c, 0x30, 0x38));
    painter.setBrush(steel);
    // The barrel begins at x 150, well inside the stock that ends at 192. The stock is painted
    // later and covers most of that overlap, so the two look joined.
    painter.drawRoundedRect(QRectF(150, -6, 214, 11), 3, 3);
    painter.setBrush(QColor(0x2c, 0x30, 0x38));
    painter.drawRect(QRectF(350, -10, 4, 5)); // front sight
    QPainterPath guard(QPointF(120, 10));
    guard.quadTo(130, 26, 146, 10);
    painter.setPen(QPen(QColor(0x40, 0x44, 0x4c), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(guard);
    painter.setPen(Qt::NoPen);
    QLinearGradient wood(0, -10, 0, 32);
    wood.setColorAt(0.0, QColor(0xe0, 0x9a, 0x52));
    wood.setColorAt(0.5, QColor(0xa0, 0x58, 0x24));
    wood.setColorAt(1.0, QColor(0x4a, 0x22, 0x0c));
    painter.setBrush(wood);
    painter.drawPath(RifleStock());
    painter.setBrush(QColor(0x3a, 0x1c, 0x0a));
    painter.drawRect(QRectF(0, -8, 5, 40)); // butt plate
    QRadialGradient cork(QPointF(366, -2), 8);
    cork.setColorAt(0.0, QColor(0xf8, 0xe4, 0xb4));
    cork.setColorAt(1.0, QColor(0xb0, 0x84, 0x4c));
    painter.setBrush(cork);
    // The barrel ends at x 364 and the cork spans 363 to 373, so it is painted after the barrel
    // and sticks out of it.
    painter.drawEllipse(QPointF(368, -0.5), 5, 6);
    painter.restore();
}

} // namespace

// Builds the picture from back to front, switching between QPainter steps and steps that write
// pixels directly. Each painter lives in its own block, so it has finished before the next direct
// step touches the image. Keep the order: each layer covers the loose ends of the ones before it.
QImage DrawShootingGallery(QSize size)
{
    // The posts follow the width, but the awning and the counter have fixed heights. The counter's
    // top fills rows 404 to 437, so the picture must be at least 438 rows high, and higher for the
    // front to show.
    const Stall stall { size, 40, size.width() - 92.0, 52, 118, 404 };
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintOutside(painter, stall);
    }
    PaintBackWall(image, stall);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintTargetsAndBalloons(painter, stall);
        // The posts go over the wall's edges and under the awning, which hides their tops. Bunting
        // and lamps come last because they hang in front of the awning.
        PaintPost(painter, stall.postLeft, stall);
        PaintPost(painter, stall.postRight, stall);
        PaintAwning(painter, stall);
        const double w = size.width();
        PaintBunting(painter, QPointF(0, stall.awningBottom - 6),
            QPointF(w, stall.awningBottom - 6), 34, 16);
        PaintLightGarland(painter, QPointF(0, stall.awningBottom - 22),
            QPointF(w, stall.awningBottom - 22), 22, 22);
    }
    PaintCounterTop(image, stall);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintCounterFront(painter, stall);
        PaintCorkRifle(painter, stall);
    }
    // Grain and vignette wait until the end so that they treat all layers alike.
    AddGrain(image, 2.5, 47);
    AddVignette(image, 0.3);
    return image;
}
