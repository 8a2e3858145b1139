// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/screen_centre.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace {

QSize FrameMargins(const QWidget& window)
{
    return window.frameGeometry().size() - window.size();
}

// A window manager puts its frame around a window only after the window is shown, and the
// program learns the frame's size with the next move or resize the window system reports.
// The first time that size differs from the one the window was centred with, the window
// is centred again, frame and all; later moves are the player's own.
class FrameArrivalWatch : public QObject {
public:
    explicit FrameArrivalWatch(QWidget& window)
        : QObject(&window)
        , centredWith_(FrameMargins(window))
    {
        setObjectName(QStringLiteral("FrameArrivalWatch"));
        window.installEventFilter(this);
    }

    void CentredWith(QSize margins) { centredWith_ = margins; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
            return false;
        auto& window = static_cast<QWidget&>(*watched);
        if (FrameMargins(window) == centredWith_)
            return false;
        window.removeEventFilter(this);
        deleteLater();
        CentreOnScreen(window);
        return false;
    }

private:
    QSize centredWith_;
};

} // namespace

void CentreOnScreen(QWidget& window)
{
    const QRect available = window.screen()->availableGeometry();
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    window.move(available.center() - QPoint((frame.width() - 1) / 2, (frame.height() - 1) / 2));
    if (FrameMargins(window).isNull()) {
        QObject* watch = window.findChild<QObject*>(
            QStringLiteral("FrameArrivalWatch"), Qt::FindDirectChildrenOnly);
        if (watch)
            static_cast<FrameArrivalWatch*>(watch)->CentredWith(FrameMargins(window));
        else
            new FrameArrivalWatch(window);
    }
}
