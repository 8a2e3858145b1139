// The timers' settings: unchanged values leave a running timer alone, a changed interval
// restarts it. A bare QTimer restarts on every start() and setInterval(), so a timer poked
// more often than its period would never fire.
#include "ui/platform/game_timer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class GameTimerTest : public QObject {
    Q_OBJECT

private slots:
    void unchangedSettingsKeepItsPhase();
    void aChangedIntervalRestartsARunningTimer();
    void aStoppedTimerOnlyStoresItsInterval();
    void anIntervalOfZeroNeverFires();
};

void GameTimerTest::unchangedSettingsKeepItsPhase()
{
    GameTimer timer(QStringLiteral("Timer1"), 50, true, nullptr);
    QSignalSpy ticks(&timer, &GameTimer::OnTimer);
    QTimer poke;
    connect(&poke, &QTimer::timeout, [&] {
        timer.SetEnabled(true);
        timer.SetInterval(50);
    });
    poke.start(10);
    QTest::qWait(400);
    QVERIFY(ticks.count() >= 3);
}

void GameTimerTest::aChangedIntervalRestartsARunningTimer()
{
    GameTimer timer(QStringLiteral("Timer1"), 10000, true, nullptr);
    QTest::qWait(20);
    timer.SetInterval(100);
    QVERIFY(timer.RemainingTime() <= 100);
    QSignalSpy ticks(&timer, &GameTimer::OnTimer);
    QVERIFY(ticks.wait(2000));
    QCOMPARE(timer.Interval(), 100);
}

void GameTimerTest::aStoppedTimerOnlyStoresItsInterval()
{
    GameTimer timer(QStringLiteral("Timer1"), 10, false, nullptr);
    QSignalSpy ticks(&timer, &GameTimer::OnTimer);
    timer.SetInterval(20);
    QCOMPARE(timer.RemainingTime(), -1);
    QTest::qWait(100);
    QCOMPARE(ticks.count(), 0);
    timer.SetEnabled(true);
    QVERIFY(ticks.wait(2000));
    timer.SetEnabled(false);
    QCOMPARE(timer.RemainingTime(), -1);
}

void GameTimerTest::anIntervalOfZeroNeverFires()
{
    GameTimer timer(QStringLiteral("Timer1"), 0, true, nullptr);
    QSignalSpy ticks(&timer, &GameTimer::OnTimer);
    QTest::qWait(50);
    QCOMPARE(ticks.count(), 0);
}

QTEST_GUILESS_MAIN(GameTimerTest)
#include "game_timer_test.moc"
