// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <string_view>

class QLabel;

// The box every message of the game is shown in: modal, captioned with the application's
// title, the text laid out at most half the screen wide, and one "OK" button that Enter and
// Escape both press, centred on the screen. While it is open the game's timers go on firing
// but presses on its windows are blocked. The error box is the same box with an error icon.
class MessageDialog : public QDialog {
    Q_OBJECT

public:
    enum class Icon { None, Error };

    MessageDialog(const QString& text, Icon icon, QWidget* parent = nullptr);

    // The text as shown, line breaks normalised.
    QString Text() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* text_;
};

// The caption of every box: the application's title.
void SetMessageBoxCaption(const QString& caption);
// The window every box belongs to, the main window; it also gets the focus back after a
// box when the window that had it is on its way out.
void SetMessageBoxOwner(QWidget* window);

// Shows a message and waits until the player dismisses it; then the window that had the
// focus gets it back, without being activated anew. Line breaks in messages are LF CR.
void ShowMessage(const QString& text);
void ShowMessage(std::string_view utf8Text);

// The error box: the message of an error that ended a handler, followed by a full stop.
void ShowErrorBox(const QString& message);
