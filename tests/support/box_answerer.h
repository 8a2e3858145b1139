// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class MessageDialog;

// Plays the player in front of the game's message boxes: every box that opens is read and
// answered with a key (Enter unless told otherwise), once its event loop runs, so the code
// that opened it goes on as after a real dismissal.
class BoxAnswerer : public QObject {
    Q_OBJECT

public:
    BoxAnswerer();
    ~BoxAnswerer() override;

    // The texts of the boxes answered so far, in order; error boxes are marked "[error] ".
    QStringList Texts() const { return texts_; }
    QStringList TakeTexts();

    // The key that dismisses the boxes: Enter or Escape.
    void SetKey(int key) { key_ = key; }

    // Runs while a box is open, before it is answered: a test's chance to look around.
    void WhileOpen(std::function<void(MessageDialog&)> look) { whileOpen_ = std::move(look); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Answer(MessageDialog* box);

    QStringList texts_;
    int key_;
    std::function<void(MessageDialog&)> whileOpen_;
};
