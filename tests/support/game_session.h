// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/box_answerer.h"
#include "support/failed_check.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/platform/game_timer.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A window's timer, by its name; a missing one is a failed check, and a stand-in that never
// runs is given instead.
GameTimer& FindTimer(QWidget& window, const char* name,
    std::source_location where = std::source_location::current());

// One game, started as the program starts it, in a fresh working directory of its own (the
// game writes its pictures there). The message boxes it shows are answered by a BoxAnswerer.
class GameSession {
public:
    // Starts the game; with show, also shows the main window, which activates it. A main
    // window that never shows is a failed check.
    explicit GameSession(bool show = true);
    ~GameSession();

    TForm1& Main() const { return *Form1; }
    BoxAnswerer& Boxes() { return boxes_; }
    QString Directory() const { return directory_.path(); }

    // One of the main window's controls, by its name; a missing one is a failed check.
    template <class Widget>
    Widget* Find(
        const char* name, std::source_location where = std::source_location::current()) const
    {
        return test_support::FindChild<Widget>(*Form1, name, where);
    }

    // One of the main window's timers, by its name.
    GameTimer* Timer(
        const char* name, std::source_location where = std::source_location::current()) const
    {
        return &FindTimer(*Form1, name, where);
    }

    void Click(const char* buttonName, Qt::MouseButton button = Qt::LeftButton,
        std::source_location where = std::source_location::current());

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
