// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/active_form.h"

#include "ui/platform/form.h"
#include "ui/platform/handler.h"

#include <QApplication>
#include <QEvent>

namespace {

TForm* FormOf(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget ? qobject_cast<TForm*>(widget->window()) : nullptr;
}

} // namespace

ActiveFormTracker::ActiveFormTracker(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

ActiveFormTracker::~ActiveFormTracker()
{
    qApp->removeEventFilter(this);
}

void ActiveFormTracker::Activate(TForm* form)
{
    if (form == nullptr || form == active_)
        return;
    requested_ = form;
    form->activateWindow();
    BecomeActive(form);
}

void ActiveFormTracker::BecomeActive(TForm* form)
{
    active_ = form;
    zibrac::RunHandler([form] { form->FormActivate(); });
}

void ActiveFormTracker::WindowSystemActivated(TForm* form)
{
    if (requested_) {
        if (form == requested_)
            requested_ = nullptr;
        return;
    }
    if (form != active_)
        BecomeActive(form);
}

bool ActiveFormTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Sent to the window and its children alike: the window's own one is enough. A
        // window on its way out may still be told it is active; it is not the focused form.
        if (auto* form = qobject_cast<TForm*>(watched); form && form->isVisible())
            WindowSystemActivated(form);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The press activates the form it lands on, then goes on to its control.
        if (TForm* form = FormOf(watched); form && form != active_)
            Activate(form);
        break;
    default:
        break;
    }
    return false;
}
