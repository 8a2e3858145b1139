// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/form.h"

#include <QObject>
#include <QPointer>

// Which of the game's forms is the program's focused form, and its activation handling
// when that changes. The window system's own activation events cannot serve alone: it
// activates a window again after a message box closes and when the player comes back from
// another program, neither of which is an activation here, and without a window manager it
// sends none at all. So the game's forms take turns here: a form becomes the focused one
// when it is shown in front, when the player presses on it while another form is the focused
// one, when the focused form closes (the main form takes over), and when the window system
// activates it of its own accord.
//
// The window system's activation events lag behind the game's requests: while a request is
// on its way, the events that come are answers to earlier ones and change nothing.
class ActiveFormTracker : public QObject {
    Q_OBJECT

public:
    explicit ActiveFormTracker(QObject* parent = nullptr);
    ~ActiveFormTracker() override;

    TForm* ActiveForm() const { return active_; }

    // Makes the form the focused one; when it was not already, asks the window system to
    // activate it and runs the form's activation handler.
    void Activate(TForm* form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BecomeActive(TForm* form);
    void WindowSystemActivated(TForm* form);

    QPointer<TForm> active_;
    QPointer<TForm> requested_; // asked of the window system, not confirmed yet
};
