// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Tells a screen reader a short text without moving the focus and without anything new on
// screen. A window that speaks has a status bar in its accessibility tree, drawn nowhere,
// where each text comes as a new notification: a screen reader reads a notification as it
// appears, wherever the focus is.
class Announcer : public QObject {
    Q_OBJECT

public:
    // The window's announcer, made at its first use; it goes with the window.
    static Announcer& Of(QWidget& window);

    // The status bar of a window that has spoken, for the window's accessibility tree;
    // nullptr for a window that has never spoken.
    static QAccessibleInterface* StatusBarOf(const QWidget& window);

    void Announce(const QString& text);

    // The text said last, empty before the first.
    QString LastText() const { return lastText_; }

signals:
    void Announced(const QString& text);

private:
    explicit Announcer(QWidget& window);
    ~Announcer() override;

    QAccessibleInterface* StatusBar() const;

    QPointer<QWidget> window_;
    QAccessible::Id statusBar_;
    QString lastText_;
};
