// SPDX-License-Identifier: GPL-3.0-or-later
// The timers' settings: unchanged values leave a running timer alone, a changed interval
// restarts it. A bare QTimer restarts on every start() and setInterval(), so a timer poked
// more often than its period would never fire. Read from the timer's remaining time, so
// no case waits for ticks to count them.
#include "ui/platform/game_timer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Long enough that no tick comes while a case runs.
constexpr int kLongPeriodMs = 60000;
// Long enough that a restart would show in the remaining time.
constexpr int kPastMs = 50;

} // namespace

class GameTimerTest : public QObject {
    Q_OBJECT

private slots:
    void UnchangedSettingsKeepItsPhase();
    void AChangedIntervalRestartsARunningTimer();
    void AStoppedTimerOnlyStoresItsInterval();
    void AnIntervalOfZeroNeverRuns();
    void ARunningTimerTicksIntoItsHandler();
};

void GameTimerTest::UnchangedSettingsKeepItsPhase()
{
    GameTimer timer(QStringLiteral("Timer1"), kLongPeriodMs, true, nullptr);
    QTest::qSleep(kPastMs);
    const int remaining = timer.RemainingTime();
    QVERIFY(remaining > 0 && remaining <= kLongPeriodMs - kPastMs);
    timer.SetEnabled(true);
    timer.SetInterval(kLongPeriodMs);
    QVERIFY(timer.RemainingTime() <= remaining);
}

void GameTimerTest::AChangedIntervalRestartsARunningTimer()
{
    GameTimer timer(QStringLiteral("Timer1"), kLongPeriodMs, true, nullptr);
    QTest::qSleep(kPastMs);
    timer.SetInterval(2 * kLongPeriodMs);
    QCOMPARE(timer.Interval(), 2 * kLongPeriodMs);
    QVERIFY(timer.RemainingTime() > kLongPeriodMs); // a whole new period
    timer.SetInterval(100);
    QVERIFY(timer.RemainingTime() >= 0 && timer.RemainingTime() <= 100);
}

void GameTimerTest::AStoppedTimerOnlyStoresItsInterval()
{
    GameTimer timer(QStringLiteral("Timer1"), 10, false, nullptr);
    QCOMPARE(timer.RemainingTime(), -1);
    timer.SetInterval(kLongPeriodMs);
    QCOMPARE(timer.RemainingTime(), -1);
    QCOMPARE(timer.Interval(), kLongPeriodMs);
    timer.SetEnabled(true);
    QVERIFY(timer.RemainingTime() > kLongPeriodMs - kPastMs);
    timer.SetEnabled(false);
    QCOMPARE(timer.RemainingTime(), -1);
}

void GameTimerTest::AnIntervalOfZeroNeverRuns()
{
    GameTimer timer(QStringLiteral("Timer1"), 0, true, nullptr);
    QVERIFY(timer.Enabled());
    QCOMPARE(timer.RemainingTime(), -1);
    timer.SetInterval(10);
    QVERIFY(timer.RemainingTime() >= 0 && timer.RemainingTime() <= 10);
    timer.SetInterval(0);
    QCOMPARE(timer.RemainingTime(), -1);
}

void GameTimerTest::ARunningTimerTicksIntoItsHandler()
{
    GameTimer timer(QStringLiteral("Timer1"), 1, true, nullptr);
    QSignalSpy ticks(&timer, &GameTimer::OnTimer);
    QVERIFY(ticks.wait(5000));
}

QTEST_GUILESS_MAIN(GameTimerTest)
#include "game_timer_test.moc"
