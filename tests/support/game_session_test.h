// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/game_session.h"

#include <QObject>
#include <memory>

// A Qt Test class whose every test function plays a game of its own: started, with its main
// window shown, before the function, and ended after it, so that no case sees what another
// left behind. A class that prepares more before each function gives its own init, which
// calls this one first.
class GameSessionTest : public QObject {
    Q_OBJECT

protected slots:
    void init() { game_ = std::make_unique<GameSession>(); }
    void cleanup() { game_.reset(); }

protected:
    std::unique_ptr<GameSession> game_;
};
