// SPDX-License-Identifier: GPL-3.0-or-later
// The closing shrink under window managers of the test's own, put in place of the window
// system's wait for each change: one that applies every change is waited for at every
// change; one that turns the changes down, from the start or after a while, is waited for
// only a few times more. A shrink that waited for every refused change would keep a deaf
// window manager's player waiting some ten seconds. Each case runs the game as a program
// of its own (this test started again with --close-under), since the close ends it.
#include "support/box_answerer.h"
#include "support/child_game.h"
#include "support/game_session.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/platform/window_system.h"
#include "ui/startup.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// How many changes the window manager applies before it turns every later one down.
int appliedBeforeDeaf = 0;
int waits = 0;
int applied = 0;

bool WindowManagerOfTheTest(const QWidget&, const QRect&, std::chrono::milliseconds)
{
    ++waits;
    if (applied == appliedBeforeDeaf)
        return false;
    ++applied;
    return true;
}

int CloseUnder(int& argc, char** argv)
{
    ChildGame game(argc, argv);
    game.Start();
    appliedBeforeDeaf = QString::fromLocal8Bit(argv[2]).toInt();
    QTimer::singleShot(0, [] {
        ReplaceWindowChangeWait(WindowManagerOfTheTest);
        Form1->close();
    });
    const int exitCode = game.Application().Run();
    std::printf("waits=%d applied=%d\n", waits, applied);
    return exitCode;
}

const ChildCase kCloseUnder { "--close-under", 1, CloseUnder };

} // namespace

class DeafWindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void TheShrinkStopsWaitingAfterAFewRefusedChanges_data();
    void TheShrinkStopsWaitingAfterAFewRefusedChanges();
};

void DeafWindowManagerTest::TheShrinkStopsWaitingAfterAFewRefusedChanges_data()
{
    QTest::addColumn<int>("appliedBeforeDeaf");
    QTest::addColumn<int>("appliedThen"); // the changes it applied
    QTest::addColumn<int>("leastRefused"); // the refused changes waited for
    QTest::addColumn<int>("mostRefused");
    constexpr int kChanges = 204; // 51 steps of four changes
    QTest::newRow("a window manager that applies every change") << kChanges << kChanges << 0 << 0;
    QTest::newRow("one that turns every change down") << 0 << 0 << 1 << 5;
    QTest::newRow("one that turns down every change after the 100th") << 100 << 100 << 1 << 5;
}

void DeafWindowManagerTest::TheShrinkStopsWaitingAfterAFewRefusedChanges()
{
    QFETCH(int, appliedBeforeDeaf);
    QFETCH(int, appliedThen);
    QFETCH(int, leastRefused);
    QFETCH(int, mostRefused);
    QProcess game;
    StartChild(game, kCloseUnder, { QString::number(appliedBeforeDeaf) });
    // A second or so each; three cases bounded well inside the test's time limit.
    const QString late
        = ChildEndedWithin(game, 12, QStringLiteral("The game's end after its close"));
    QVERIFY2(late.isEmpty(), qPrintable(late));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    const QString report = QString::fromLocal8Bit(game.readAllStandardOutput()).trimmed();
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral(R"(waits=(\d+) applied=(\d+))")).match(report);
    QVERIFY2(match.hasMatch(), qPrintable(report));
    const int waited = match.captured(1).toInt();
    QCOMPARE(match.captured(2).toInt(), appliedThen);
    const int refusedWaitedFor = waited - appliedThen;
    QVERIFY2(refusedWaitedFor >= leastRefused && refusedWaitedFor <= mostRefused,
        qPrintable(QStringLiteral("%1 refused changes waited for").arg(refusedWaitedFor)));
}

int main(int argc, char** argv)
{
    return RunTestOrChild<DeafWindowManagerTest>(argc, argv, kCloseUnder);
}

#include "deaf_window_manager_test.moc"
