// SPDX-License-Identifier: GPL-3.0-or-later
// Every way of closing the main window plays the shrink animation and ends the program with
// exit code 0. Each case runs the game as a program of its own (this test started again
// with --close-by), since the end of the event loop is the point of the case.
#include "support/box_answerer.h"
#include "support/child_game.h"
#include "support/game_session.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/rewards/reward_forms.h"
#include "ui/startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSessionManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// Counts the window changes the main window goes through.
class GeometryChanges : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void Close(const QString& way)
{
    if (way == QLatin1String("quitter"))
        QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button3"), Qt::LeftButton);
    else if (way == QLatin1String("window-manager")) // the title bar's close, the close keystroke
        Form1->windowHandle()->close();
    else if (way == QLatin1String("session-end"))
        // As the desktop's session manager asks it: the application's own signal.
        emit qApp->commitDataRequest(*qApp->findChild<QSessionManager*>());
}

// A game closed in a second ends well within these; one still running is reported.
constexpr int kGameLimitMs = 5000;
constexpr int kWaitForGameMs = 8000;

// The game, played a little and then closed; prints what it saw for the test to read. A game
// that does not end by itself says so with what it showed, and stops with exit code 3.
int PlayThenClose(int& argc, char** argv)
{
    ChildGame game(argc, argv);
    game.Start();
    BoxAnswerer& boxes = game.Boxes();
    const QString way = QString::fromLocal8Bit(argv[2]);
    GeometryChanges changes;
    QRect start;
    int fades = 0;
    QTimer::singleShot(0, [&] {
        boxes.TakeTexts(); // the start-up's, if any
        QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button1"), Qt::LeftButton);
        test_support::FindChild<QLineEdit>(*Form1, "Edit1")->setText(QStringLiteral("Lune grise"));
        QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button10"), Qt::LeftButton);
        QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button4"), Qt::LeftButton);
        boxes.TakeTexts();
        QObject::connect(Form2, &TRewardForm::AlphaBlendValueSet, [&] { ++fades; });
        start = Form1->frameGeometry();
        Form1->installEventFilter(&changes);
        Close(way);
    });
    QTimer::singleShot(kGameLimitMs, [&] {
        std::printf("still running %d ms after the close; boxes: %s\n", kGameLimitMs,
            qPrintable(boxes.Texts().join(QLatin1String(" | "))));
        std::fflush(stdout);
        std::_Exit(3);
    });
    const int exitCode = game.Application().Run();
    std::printf("start=%s end=%s changes=%d boxes=%d fades=%d\n", qPrintable(Describe(start)),
        qPrintable(Describe(Form1->frameGeometry())), changes.count, int(boxes.Texts().size()),
        fades);
    return exitCode;
}

const ChildCase kPlayThenClose { "--close-by", 1, PlayThenClose };

} // namespace

class ClosingTest : public QObject {
    Q_OBJECT

private slots:
    void EveryCloseShrinksAndEndsWithExitCodeZero_data();
    void EveryCloseShrinksAndEndsWithExitCodeZero();
};

void ClosingTest::EveryCloseShrinksAndEndsWithExitCodeZero_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Quitter") << "quitter";
    QTest::newRow("the window manager's close request") << "window-manager";
    QTest::newRow("the desktop session ending") << "session-end";
}

void ClosingTest::EveryCloseShrinksAndEndsWithExitCodeZero()
{
    QFETCH(QString, way);
    QProcess game;
    StartChild(game, kPlayThenClose, { way });
    const bool ended = game.waitForFinished(kWaitForGameMs);
    if (!ended)
        game.kill();
    const QString report = QString::fromLocal8Bit(game.readAllStandardOutput()).trimmed();
    const QString said = QString::fromLocal8Bit(game.readAllStandardError()).trimmed();
    QVERIFY2(ended, qPrintable(QStringLiteral("the game did not end: ") + report + said));
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, qPrintable(said));
    QVERIFY2(game.exitCode() == 0, qPrintable(report + QLatin1Char(' ') + said));

    // start=L,T,W,H end=L,T,W,H changes=N boxes=N fades=N
    const QRegularExpression pattern(QStringLiteral(
        R"(start=(-?\d+),(-?\d+),(\d+),(\d+) end=(-?\d+),(-?\d+),(\d+),(\d+) changes=(\d+) boxes=(\d+) fades=(\d+))"));
    const QRegularExpressionMatch match = pattern.match(report);
    QVERIFY2(match.hasMatch(), qPrintable(report));
    const auto number = [&](int i) { return match.captured(i).toInt(); };
    // 51 steps of Top + 5, Height − 10, Width − 12, Left + 6, towards the window's centre;
    // the height stops at the smallest the window can have.
    QCOMPARE(number(5), number(1) + 306);
    QCOMPARE(number(6), number(2) + 255);
    QCOMPARE(number(7), number(3) - 612);
    QVERIFY(number(8) > 0 && number(8) < 10);
    // 204 changes asked for; the last height change finds the window at its minimum already.
    QCOMPARE(number(9), 203);
    QCOMPARE(number(10), 0); // no report, no award: the round just ends
    QCOMPARE(number(11), 0); // the open reward window goes without fading out
}

int main(int argc, char** argv)
{
    return RunTestOrChild<ClosingTest>(argc, argv, kPlayThenClose);
}

#include "closing_test.moc"
