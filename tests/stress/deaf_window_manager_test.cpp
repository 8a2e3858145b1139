// SPDX-License-Identifier: GPL-3.0-or-later
// The closing shrink under window managers of the test's own, put in place of the window
// system's wait for each change. One that applies the changes, promptly or slowly, is
// waited for at every change, as long as its own pace says; one that turns every change
// down is waited for once, for 150 ms; one that turns deaf after a while is waited for
// twice more. A shrink that waited for every refused change would keep a deaf window
// manager's player waiting half a minute, and one that stopped waiting for a slow window
// manager would see it apply only some of the sizes. Each case runs the game as a program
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
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using std::chrono::milliseconds;
using Answer = std::optional<milliseconds>;

constexpr int kChanges = 204; // 51 steps of four changes

// A window manager of the test's: what it does with the nth change waited for (from 1),
// applying it that many milliseconds after it was asked, or never.
struct TestWindowManager {
    const char* name;
    Answer (*answer)(int change);
};

const TestWindowManager kWindowManagers[] = {
    { "prompt", [](int) -> Answer { return milliseconds(1); } },
    { "slow", [](int) -> Answer { return milliseconds(80); } },
    // Slower at every change, 5 ms more each time: from the 201st, at 1005 ms, too slow.
    { "slower and slower", [](int change) -> Answer { return milliseconds(5 * change); } },
    { "deaf", [](int) -> Answer { return std::nullopt; } },
    { "deaf after the 100th change",
        [](int change) -> Answer {
            return change <= 100 ? Answer(milliseconds(2)) : std::nullopt;
        } },
    { "slow, then deaf after the 100th change",
        [](int change) -> Answer {
            return change <= 100 ? Answer(milliseconds(150)) : std::nullopt;
        } },
    // A stall: the 50th change is not applied while the game waits, the 51st is.
    { "missing the 50th change",
        [](int change) -> Answer {
            return change == 50 ? std::nullopt : Answer(milliseconds(2));
        } },
    { "missing the 50th and 51st changes",
        [](int change) -> Answer {
            return change == 50 || change == 51 ? std::nullopt : Answer(milliseconds(2));
        } },
};

const TestWindowManager* windowManager = nullptr;
int waits = 0;
// The bounds the game waited with, in order, as "bound x times" for each run of one bound.
std::string bounds;
long long lastBound = -1;
int lastBoundTimes = 0;

void NoteBound(milliseconds bound)
{
    if (bound.count() != lastBound && lastBoundTimes > 0) {
        bounds += std::to_string(lastBound) + "x" + std::to_string(lastBoundTimes) + " ";
        lastBoundTimes = 0;
    }
    lastBound = bound.count();
    ++lastBoundTimes;
}

Answer WaitOfTheTest(const QWidget&, const QRect&, milliseconds bound)
{
    NoteBound(bound);
    ++waits;
    const Answer answer = windowManager->answer(waits);
    // An answer later than the bound is no answer: the wait would have ended first.
    return answer && *answer <= bound ? answer : std::nullopt;
}

int CloseUnder(int& argc, char** argv)
{
    ChildGame game(argc, argv);
    game.Start();
    for (const TestWindowManager& each : kWindowManagers)
        if (QString::fromLocal8Bit(argv[2]) == QLatin1String(each.name))
            windowManager = &each;
    if (!windowManager)
        return 4;
    QTimer::singleShot(0, [] {
        ReplaceWindowChangeWait(WaitOfTheTest);
        Form1->close();
    });
    const int exitCode = game.Application().Run();
    NoteBound(milliseconds(-2)); // writes out the last run
    std::printf("waits=%d bounds=%s\n", waits, bounds.c_str());
    return exitCode;
}

const ChildCase kCloseUnder { "--close-under", 1, CloseUnder };

} // namespace

class DeafWindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void TheShrinkWaitsAsTheWindowManagerDid_data();
    void TheShrinkWaitsAsTheWindowManagerDid();
};

void DeafWindowManagerTest::TheShrinkWaitsAsTheWindowManagerDid_data()
{
    QTest::addColumn<QString>("windowManager");
    QTest::addColumn<int>("waits");
    QTest::addColumn<QString>("bounds"); // in ms, each run of one bound as "bound x times"
    // The first change is waited for 150 ms; then four times the slowest answer so far, at
    // least 100 ms and at most 1000.
    QTest::newRow("prompt") << "prompt" << kChanges << "150x1 100x203";
    QTest::newRow("slow") << "slow" << kChanges << "150x1 320x203";
    // Four times the change before's 5 × (n − 1) ms from the 6th change on, the most from
    // the 51st; the 201st and 202nd take longer than that, and the shrink stops waiting.
    QTest::newRow("slower and slower")
        << "slower and slower" << 202
        << "150x1 100x5 120x1 140x1 160x1 180x1 200x1 220x1 240x1 260x1 280x1 300x1 320x1 "
           "340x1 360x1 380x1 400x1 420x1 440x1 460x1 480x1 500x1 520x1 540x1 560x1 580x1 "
           "600x1 620x1 640x1 660x1 680x1 700x1 720x1 740x1 760x1 780x1 800x1 820x1 840x1 "
           "860x1 880x1 900x1 920x1 940x1 960x1 980x1 1000x152";
    QTest::newRow("deaf") << "deaf" << 1 << "150x1";
    QTest::newRow("deaf after the 100th change")
        << "deaf after the 100th change" << 102 << "150x1 100x101";
    QTest::newRow("slow, then deaf after the 100th change")
        << "slow, then deaf after the 100th change" << 102 << "150x1 600x101";
    // The 50th change's wait ran out after 100 ms, and the 51st was applied 2 ms after it
    // was asked: a stall of 102 ms, which sets the pace from then on.
    QTest::newRow("missing the 50th change")
        << "missing the 50th change" << kChanges << "150x1 100x50 408x153";
    QTest::newRow("missing the 50th and 51st changes")
        << "missing the 50th and 51st changes" << 51 << "150x1 100x50";
}

void DeafWindowManagerTest::TheShrinkWaitsAsTheWindowManagerDid()
{
    QFETCH(QString, windowManager);
    QFETCH(int, waits);
    QFETCH(QString, bounds);
    QProcess game;
    StartChild(game, kCloseUnder, { windowManager });
    // The window managers' waits are the test's own and take no time: a second or less
    // each, so eight cases stay well inside the test's time limit.
    const QString late
        = ChildEndedWithin(game, 5, QStringLiteral("The game's end after its close"));
    QVERIFY2(late.isEmpty(), qPrintable(late));
    const QString report = QString::fromLocal8Bit(game.readAllStandardOutput()).trimmed();
    const QString said = QString::fromLocal8Bit(game.readAllStandardError()).trimmed();
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QVERIFY2(game.exitCode() == 0, qPrintable(report + QLatin1Char(' ') + said));
    QCOMPARE(report, QStringLiteral("waits=%1 bounds=%2").arg(waits).arg(bounds));
}

int main(int argc, char** argv)
{
    return RunTestOrChild<DeafWindowManagerTest>(argc, argv, kCloseUnder);
}

#include "deaf_window_manager_test.moc"
