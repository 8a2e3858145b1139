#include "ui/platform/form.h"

#include "ui/platform/application.h"
#include "ui/platform/handler.h"
#include "ui/platform/screen_centre.h"

#include <QCloseEvent>

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
}

void TForm::ShowInFront()
{
    CentreOnScreen(*this);
    show();
    CentreOnScreen(*this);
    raise();
    Application().Activation().Activate(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    bool CanClose = true;
    if (!zibrac::RunHandler([&] { FormCloseQuery(CanClose); }) || !CanClose) {
        event->ignore();
        return;
    }
    event->accept();
    // Out of sight before anything else happens, as when the window system hides it.
    hide();
    Application().FormClosed(this);
}
