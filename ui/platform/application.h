// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/active_form.h"
#include "ui/platform/form.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

// The application object: it creates the game's windows and owns them, knows the main
// window, and runs the event loop. One exists while the game runs; Application() finds it.
class TApplication : public QObject {
    Q_OBJECT

public:
    TApplication();
    // Destroys the windows still alive, without their closing handlers.
    ~TApplication() override;

    // The text of the program's task-bar entry and the caption of every message box.
    QString Title() const;
    void SetTitle(const QString& title);

    // Creates a window of the class, owned by the application, and stores it in the
    // reference. The first window created is the main window.
    template <class Form> void CreateForm(QPointer<Form>& reference)
    {
        auto* form = new Form();
        reference = form;
        Adopt(form);
    }

    TForm* MainForm() const { return mainForm_; }
    ActiveFormTracker& Activation() { return activation_; }

    // Shows the main window, then processes events until the application is told to
    // terminate; returns the program's exit code.
    int Run();

    // Shows the main window and gives it its first activation: the start of Run().
    void ShowMainForm();

private:
    void Adopt(TForm* form);
    // The main form's closing ends the program, and when the focused form closes the main
    // form becomes the focused one again.
    void FormClosed(TForm* form);

    QString title_;
    ActiveFormTracker activation_;
    QPointer<TForm> mainForm_;
    std::vector<QPointer<TForm>> forms_;
};

TApplication& Application();
