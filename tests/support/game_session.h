// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/box_answerer.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/platform/game_timer.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A window's timer, by its name.
GameTimer& FindTimer(const QWidget& window, const char* name);

// One game, started as the program starts it, in a fresh working directory of its own (the
// game writes its pictures there). The message boxes it shows are answered by a BoxAnswerer.
class GameSession {
public:
    // Starts the game; with show, also shows the main window, which activates it.
    explicit GameSession(bool show = true);
    ~GameSession();

    TForm1& Main() const { return *Form1; }
    BoxAnswerer& Boxes() { return boxes_; }
    QString Directory() const { return directory_.path(); }

    template <class Widget> Widget* Find(const char* name) const
    {
        Widget* widget = Form1->findChild<Widget*>(QLatin1String(name));
        if (!widget)
            qFatal("No %s named %s in the main window", Widget::staticMetaObject.className(), name);
        return widget;
    }

    // One of the main window's timers, by its name.
    GameTimer* Timer(const char* name) const { return &FindTimer(*Form1, name); }

    void Click(const char* buttonName, Qt::MouseButton button = Qt::LeftButton);

    // Where the target's random generator takes its seed at every tick from now on: a
    // fixed value gives a known path.
    void SetTargetSeedSource(zibrac::RandomGenerator::SeedSource source);

private:
    QString previous_;
    QTemporaryDir directory_;
    BoxAnswerer boxes_;
    std::unique_ptr<TApplication> application_;
};

// The offscreen platform warns at every opacity setting and every raise, and the text
// shaper at every script a font lacks; tests keep their output readable without them.
void QuietenPlatformWarnings();
