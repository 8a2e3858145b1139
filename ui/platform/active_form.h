// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/form.h"

#include <QObject>
#include <QPointer>

// Which of the game's forms is the focused one, and its activation handler when that
// changes: when a form is shown in front, pressed while another is focused, or activated by
// the window system, and when the focused form closes (the main form takes over). The
// window system's own activations alone would not do: it sends them after a message box and
// when the player comes back from another program, which are no activations here, and
// without a window manager none at all. While a request to it is on its way, its events
// answer earlier ones and change nothing.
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
