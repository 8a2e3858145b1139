// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/bevel_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// One-pixel bevel: "raised" lights the top and left edges and shades the others.
void DrawBevel(QPainter& painter, const QRect& rect, const QPalette& palette, bool raised)
{
    const QColor light = palette.color(QPalette::Active, QPalette::Light);
    const QColor shadow = palette.color(QPalette::Active, QPalette::Dark);
    const QColor topLeft = raised ? light : shadow;
    const QColor bottomRight = raised ? shadow : light;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

} // namespace

BevelPanel::BevelPanel(QWidget* parent)
    : QWidget(parent)
{ }

void BevelPanel::paintEvent(QPaintEvent*)
{
    // The active colours whatever the enabled state, so the panel never looks greyed.
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Active, QPalette::Window));
    DrawBevel(painter, rect(), colours, true);
    DrawBevel(painter, rect().adjusted(1, 1, -1, -1), colours, false);
}

void BevelPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit OnMouseDown();
}
