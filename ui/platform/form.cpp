// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/form.h"

#include "ui/platform/handler.h"
#include "ui/platform/screen_centre.h"
#include "ui/platform/window_system.h"

#include <QCloseEvent>

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{ }

void TForm::ShowInFront()
{
    CentreOnScreen(*this);
    show();
    CentreOnScreen(*this);
    raise();
    emit ShownInFront(this);
}

namespace {

// What a closing animation changes of a window, as it was before: a window whose close is
// refused halfway through its animation is put back, rather than left shrunk to a sliver
// the player may not resize, or faded out to an invisible window that still takes clicks.
struct OnScreen {
    explicit OnScreen(const QWidget& window)
        : Geometry(window.geometry())
        , MinimumSize(window.minimumSize())
        , MaximumSize(window.maximumSize())
        , Opacity(window.windowOpacity())
    { }

    void PutBack(QWidget& window) const
    {
        window.setMaximumSize(MaximumSize);
        window.setMinimumSize(MinimumSize);
        window.setGeometry(Geometry);
        ShowWindowOpacity(window, Opacity);
        FlushWindowSystemRequests();
    }

    QRect Geometry;
    QSize MinimumSize;
    QSize MaximumSize;
    qreal Opacity;
};

} // namespace

void TForm::closeEvent(QCloseEvent* event)
{
    const OnScreen before(*this);
    try {
        FormCloseQuery();
    } catch (...) {
        event->ignore();
        // Back on screen before the error box says why, so that the box is over the window
        // as the player knew it.
        before.PutBack(*this);
        zibrac::ShowHandlerError(std::current_exception());
        return;
    }
    event->accept();
    // Out of sight before anything else happens, as when the window system hides it.
    hide();
    emit Closed(this);
}
