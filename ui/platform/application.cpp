// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/application.h"

#include "ui/platform/accessibility.h"
#include "ui/platform/message_box.h"
#include "ui/platform/window_system.h"

#include <QApplication>
#include <QSessionManager>

namespace {

TApplication* instance = nullptr;

} // namespace

TApplication& Application()
{
    Q_ASSERT(instance);
    return *instance;
}

TApplication::TApplication()
{
    Q_ASSERT(!instance);
    instance = this;
    InstallAccessibleRoles();
    // The session is ending: the main window closes as on any close request.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        if (mainForm_)
            mainForm_->close();
    });
}

TApplication::~TApplication()
{
    for (const QPointer<TForm>& form : forms_)
        delete form.data();
    instance = nullptr;
}

QString TApplication::Title() const
{
    return title_;
}

void TApplication::SetTitle(const QString& title)
{
    // Kept here rather than as Qt's display name, which Qt would append to every window's
    // caption on X11.
    title_ = title;
    SetMessageBoxCaption(title);
}

void TApplication::Adopt(TForm* form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), nullptr), forms_.end());
    forms_.emplace_back(form);
    if (!mainForm_) {
        mainForm_ = form;
        SetMessageBoxOwner(form);
    }
    connect(form, &TForm::ShownInFront, &activation_, &ActiveFormTracker::Activate);
    connect(form, &TForm::Closed, this, &TApplication::FormClosed);
}

int TApplication::Run()
{
    ShowMainForm();
    return QApplication::exec();
}

void TApplication::ShowMainForm()
{
    if (!mainForm_)
        return;
    // The task bar names the program by its title, not by the main window's caption.
    mainForm_->setWindowIconText(title_);
    mainForm_->ShowInFront();
    WriteLegacyWindowName(*mainForm_); // once it is on screen, with its caption
}

// When the main window's activation runs, event by event: ui/platform/active_form.h.
void TApplication::FormClosed(TForm* form)
{
    if (form == mainForm_)
        QCoreApplication::exit(0);
    else if (form == activation_.ActiveForm())
        activation_.Activate(mainForm_);
}
