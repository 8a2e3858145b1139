// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/form.h"

#include "ui/platform/handler.h"
#include "ui/platform/screen_centre.h"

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

void TForm::closeEvent(QCloseEvent* event)
{
    if (!zibrac::RunHandler([this] { FormCloseQuery(); })) {
        event->ignore();
        return;
    }
    event->accept();
    // Out of sight before anything else happens, as when the window system hides it.
    hide();
    emit Closed(this);
}
