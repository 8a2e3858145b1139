// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/form.h"

#include <QObject>
#include <QPointer>

// Which of the game's forms is the focused one, and when a form's activation handler
// (FormActivate) runs. That is when a form becomes the focused one, and only then; the
// window system's own activations would not do, as it sends them after every message box
// and when the player comes back from another program, and without a window manager none
// at all. Event by event:
//
// - The main window first shown: TApplication::ShowMainForm shows it in front, and
//   Activate makes it the focused form and runs its FormActivate, once.
// - A reward window shown in front: Activate makes it the focused form; its own activation
//   does nothing, and the main window's does not run.
// - A reward window closed: when it was the focused form, TApplication::FormClosed
//   activates the main window, and the main window's FormActivate runs. A reward window
//   closed behind another changes nothing.
// - A press on another form (the main window pressed while a reward window is in front):
//   the press activates that form first, then goes on to its control: a press in the play
//   area during a round runs the main window's FormActivate and still counts as a shot.
// - A message box opened and closed: a box is no form, so neither it nor the presses on it
//   change the focused form. When it closes, ShowModal hands the window system's focus back
//   to the window that had it, which is still the focused form: no FormActivate.
// - The player coming back from another program: the window system activates the form he
//   left, still the focused form, and nothing runs. Should it activate another of the
//   game's forms instead, that form's activation runs, as when a press brings it forward.
// - The window system's own activations while a request is on its way: after Activate has
//   asked it for a form, it may still send activations that answer earlier requests (the
//   reward window just closed, the main window before a reward was shown). Until it
//   confirms the form asked for, its activations change nothing. Nor does its activation
//   of a form already hidden, on its way out.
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
