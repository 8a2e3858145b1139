#pragma once

#include <QWidget>

// A window of the game. The game tells its windows' activation apart from the window
// system's: a form is "activated" when it becomes the program's focused form, which a
// message box coming and going, or the player visiting another program, never changes.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* parent = nullptr);

    // Centres the window on its screen, shows it in front of the others and makes it the
    // program's focused form.
    void ShowInFront();

protected:
    friend class ActiveFormTracker;

    // The form has become the program's focused form.
    virtual void FormActivate() {}

    // Asked before the form closes, whoever asks; CanClose comes in true.
    virtual void FormCloseQuery(bool& CanClose) { (void)CanClose; }

    void closeEvent(QCloseEvent* event) override;
};
