/*
 * Shows a window centred and raised, and lets its close handler refuse a close before the
 * application is told.
 */
#include "app/form.h"

#include "app/application.h"
#include "app/handler.h"

#include <QCloseEvent>
#include <QScreen>

TForm::TForm(QWidget* parent)
    : QWidget(parent)
{
}

void TForm::ShowInFront()
{
    CentreOnScreen();
    show();
    raise();
    Application().Activation().Activate(this);
}

void TForm::closeEvent(QCloseEvent* event)
{
    bool CanClose = true;
    // A false result from RunHandler keeps the window open, even with CanClose still true.
    if (!zibrac::RunHandler([&] { FormCloseQuery(CanClose); }) || !CanClose) {
        event->ignore();
        return;
    }
    event->accept();
    Application().FormClosed(this);
}

void TForm::CentreOnScreen()
{
    const QRect available = screen()->availableGeometry();
    const QSize frame = frameGeometry().size().expandedTo(size());
    move(available.center() - QPoint(frame.width() / 2, frame.height() / 2));
}
