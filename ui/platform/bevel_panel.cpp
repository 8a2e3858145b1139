// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/bevel_panel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <array>

namespace {

struct BevelLine {
    QRect line; // one pixel wide
    QPalette::ColorRole colour;
};

// The eight one-pixel lines of the two bevels, in the order they are drawn, where they
// cross at the corners: the raised outer one lights the top and left edges and shades the
// others, the lowered inner one the other way round.
std::array<BevelLine, 8> BevelLines(const QRect& panel)
{
    const QRect outer = panel;
    const QRect inner = panel.adjusted(1, 1, -1, -1);
    const auto top = [](const QRect& r) { return QRect(r.left(), r.top(), r.width(), 1); };
    const auto left = [](const QRect& r) { return QRect(r.left(), r.top(), 1, r.height()); };
    const auto bottom = [](const QRect& r) { return QRect(r.left(), r.bottom(), r.width(), 1); };
    const auto right = [](const QRect& r) { return QRect(r.right(), r.top(), 1, r.height()); };
    constexpr auto kLight = QPalette::Light, kDark = QPalette::Dark;
    return { { { top(outer), kLight }, { left(outer), kLight }, { bottom(outer), kDark },
        { right(outer), kDark }, { top(inner), kDark }, { left(inner), kDark },
        { bottom(inner), kLight }, { right(inner), kLight } } };
}

} // namespace

BevelPanel::BevelPanel(QWidget* parent)
    : QWidget(parent)
{ }

void BevelPanel::paintEvent(QPaintEvent* event)
{
    // Only what the repaint reaches: at every tick that is the target's way, far from the
    // edges, so the bevels mostly cost nothing. The active colours whatever the enabled
    // state, so the panel never looks greyed.
    QPainter painter(this);
    const QRect reached = event->rect();
    const QPalette& colours = palette();
    painter.fillRect(reached, colours.color(QPalette::Active, QPalette::Window));
    for (const BevelLine& bevel : BevelLines(rect())) {
        const QRect part = bevel.line & reached;
        if (!part.isEmpty())
            painter.fillRect(part, colours.color(QPalette::Active, bevel.colour));
    }
}

void BevelPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit OnMouseDown();
}
