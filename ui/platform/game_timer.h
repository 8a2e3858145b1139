// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

// A timer with the settings the game's handlers count on: Enabled and Interval. Setting
// either to the value it already has does nothing, so a running timer keeps its phase;
// changing the interval of a running timer starts it again with the new period. A timer
// with an interval of 0 never fires. (A bare QTimer restarts on every start() and
// setInterval(), even with unchanged values.)
class GameTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int Interval READ Interval WRITE SetInterval)

public:
    GameTimer(const QString& name, int intervalMs, bool enabled, QObject* parent);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    int Interval() const { return interval_; }
    void SetInterval(int intervalMs);

    // Milliseconds until the next tick, or -1 when the timer does not run.
    int RemainingTime() const { return timer_.remainingTime(); }

signals:
    // One tick: connect the timer's handler here.
    void OnTimer();

private:
    void Update();

    QTimer timer_;
    bool enabled_;
    int interval_;
};
