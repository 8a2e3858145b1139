// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/game_timer.h"

GameTimer::GameTimer(const QString& name, int intervalMs, bool enabled, QObject* parent)
    : QObject(parent)
    , enabled_(enabled)
    , interval_(intervalMs)
{
    setObjectName(name);
    // The period decides the speed of play, so the tick must keep to it closely.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GameTimer::OnTimer);
    Update();
}

void GameTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void GameTimer::SetInterval(int intervalMs)
{
    if (intervalMs == interval_)
        return;
    interval_ = intervalMs;
    timer_.stop();
    Update();
}

void GameTimer::Update()
{
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
    else
        timer_.stop();
}
