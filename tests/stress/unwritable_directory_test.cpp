// SPDX-License-Identifier: GPL-3.0-or-later
// The game started where it may not write: its pictures cannot be written, the error box
// says why in the system's words, and the game is still playable, with the ball shown from
// the game's own copy. The case runs as a program of its own (this test started again with
// --play-in), so that, run as root, it can give up root first: root may write anywhere.
#include "support/box_answerer.h"
#include "support/child_game.h"
#include "support/game_constants.h"
#include "support/game_session.h"
#include "support/target_travels.h"
#include "ui/main_window/main_window.h"
#include "ui/pictures/ani_gif.h"
#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using test_support::kNobody;

// As root, plays as nobody; a failure to give up root is reported, not ignored.
bool GiveUpRoot()
{
    if (geteuid() != 0)
        return true;
    return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0
        && geteuid() != 0;
}

int PlayIn(int& argc, char** argv)
{
    if (!GiveUpRoot()) {
        std::printf("could not give up root\n");
        return 2;
    }
    ChildGame game(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (!game.EnteredDirectory())
        return 3;
    game.Start();
    BoxAnswerer& boxes = game.Boxes();
    game.Application().ShowMainForm();
    // Still playable: a round with a ball that is seen and travels, a miss in the play
    // area's corner (where a ball that never moved would sit), a hit and a miss.
    auto* target = test_support::FindChild<TAniGIF>(*Form1, "Image1");
    QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button1"), Qt::LeftButton);
    QTest::mouseClick(
        test_support::FindChild<QWidget>(*Form1, "Panel1"), Qt::LeftButton, {}, QPoint(4, 4));
    const bool travels = test_support::TargetTravels(*target);
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::mouseClick(test_support::FindChild<QWidget>(*Form1, "Image2"), Qt::LeftButton);
    QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button2"), Qt::LeftButton);
    std::printf("%s\n%s %s\n%s\n", qPrintable(boxes.Texts().join(QLatin1Char('|'))),
        qPrintable(test_support::FindChild<QLabel>(*Form1, "Label3")->text()),
        qPrintable(test_support::FindChild<QLabel>(*Form1, "Label4")->text()),
        travels ? "the ball travels" : "the ball is stuck");
    const bool wroteNothing
        = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    std::printf("%s\n", wroteNothing ? "nothing written" : "something written");
    return 0;
}

const ChildCase kPlayIn { "--play-in", 1, PlayIn };

} // namespace

class UnwritableDirectoryTest : public QObject {
    Q_OBJECT

private slots:
    void TheErrorBoxSaysWhyAndTheGameGoesOn();
};

void UnwritableDirectoryTest::TheErrorBoxSaysWhyAndTheGameGoesOn()
{
    QTemporaryDir directory;
    // Readable and enterable by everyone, writable by no one but root.
    QVERIFY(chmod(directory.path().toLocal8Bit().constData(), 0555) == 0);
    QProcess game;
    StartChild(game, kPlayIn, { directory.path() });
    // The game plays for a second or so; one that does not end shows what it wrote.
    if (!game.waitForFinished(15000))
        QFAIL(qPrintable(QStringLiteral("the game did not end; it wrote: ")
            + QString::fromLocal8Bit(game.readAllStandardOutput() + game.readAllStandardError())));
    const QStringList lines
        = QString::fromLocal8Bit(game.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(game.exitCode(), 0);
    QCOMPARE(lines.value(0), QStringLiteral("[error] Accès au fichier refusé."));
    QCOMPARE(lines.value(1), QStringLiteral("Tirs : 3 Gagnés : 1"));
    QCOMPARE(lines.value(2), QStringLiteral("the ball travels"));
    QCOMPARE(lines.value(3), QStringLiteral("nothing written"));
    chmod(directory.path().toLocal8Bit().constData(), 0755);
}

int main(int argc, char** argv)
{
    return RunTestOrChild<UnwritableDirectoryTest>(argc, argv, kPlayIn);
}

#include "unwritable_directory_test.moc"
