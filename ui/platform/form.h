// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A window of the game. The game tells its windows' activation apart from the window
// system's: a form is "activated" when it becomes the program's focused form, which a
// message box coming and going, or the player visiting another program, never changes.
// The application object listens to its forms: which one is shown in front, which closes.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    // Centres the window on its screen, shows it in front of the others and makes it the
    // program's focused form.
    void ShowInFront();

signals:
    // The form is on screen, in front: it is to be the program's focused form.
    void ShownInFront(TForm* form);
    // The form has closed and is hidden.
    void Closed(TForm* form);

protected:
    friend class ActiveFormTracker;

    // The form has become the program's focused form.
    virtual void FormActivate() { }

    // Asked before the form closes, whoever asks. The form always closes, unless an error
    // ends the handler: then the close is refused, the window is put back on screen as it
    // was before the request (its place, its size and its opacity, which the closing
    // animations change), and the error box says why.
    virtual void FormCloseQuery() { }

    void closeEvent(QCloseEvent* event) override;
};
