// SPDX-License-Identifier: GPL-3.0-or-later
// The game started where it may not write: its pictures cannot be written, the error box
// says why in the system's words, and the game is still playable, with the ball shown from
// the game's own copy. Started where it may write and enter but not read (mode 0333), it
// writes both pictures and shows no box, at every start. Each case runs as a program of its
// own (this test started again with --play-in), so that, run as root, it can give up root
// first: root may write anywhere. The player has a home and XDG folders of their own inside
// the test's folder, the runtime folder too, which Qt would otherwise make in /tmp.
#include "support/box_answerer.h"
#include "support/child_game.h"
#include "support/game_constants.h"
#include "support/game_session.h"
#include "support/target_travels.h"
#include "ui/main_window/main_window.h"
#include "ui/pictures/ani_gif.h"
#include "ui/pictures/embedded_pictures.h"
#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <dirent.h>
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
    if (DIR* folder = opendir(".")) {
        closedir(folder);
        const QStringList entries
            = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        std::printf("the folder holds: %s\n", qPrintable(entries.join(QLatin1Char(' '))));
    } else {
        std::printf("the folder may not be read\n");
    }
    return 0;
}

const ChildCase kPlayIn { "--play-in", 1, PlayIn };

// The folders of one case, all inside the test's own, which everyone may enter: the folder
// the game plays in, of the mode given, and the player's home and runtime folders, the
// player's own (nobody's, when the test runs as root).
class PlayersFolders {
public:
    explicit PlayersFolders(mode_t playMode)
    {
        chmod(qPrintable(root_.path()), 0711);
        for (const char* made : { "play", "home", "runtime" })
            QDir(root_.path()).mkdir(QLatin1String(made));
        if (geteuid() == 0) {
            chown(qPrintable(Path("home")), kNobody, kNobody);
            chown(qPrintable(Path("runtime")), kNobody, kNobody);
        }
        chmod(qPrintable(Path("runtime")), 0700);
        chmod(qPrintable(Path("play")), playMode);
    }
    // The play folder readable again, so that the test can look into it and remove it.
    ~PlayersFolders() { Unlock(); }
    void Unlock() { chmod(qPrintable(Path("play")), 0755); }

    QString Path(const char* name) const
    {
        return root_.path() + QLatin1Char('/') + QLatin1String(name);
    }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), Path("home"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("runtime"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path("home") + "/.config");
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), Path("home") + "/.cache");
        environment.insert(QStringLiteral("XDG_DATA_HOME"), Path("home") + "/.local/share");
        environment.insert(QStringLiteral("XDG_STATE_HOME"), Path("home") + "/.local/state");
        return environment;
    }

private:
    QTemporaryDir root_;
};

// One start of the game as the player, in the play folder: the lines it printed.
QStringList PlayOnce(const PlayersFolders& folders)
{
    QProcess game;
    game.setProcessEnvironment(folders.Environment());
    StartChild(game, kPlayIn, { folders.Path("play") });
    // The game plays for a fifth of a second; one that does not end shows what it wrote, in
    // time for the three starts' worst to stay within the time limit.
    if (!game.waitForFinished(6000)) {
        game.kill();
        game.waitForFinished();
        return { QStringLiteral("the game did not end within 6 s; it wrote: ")
            + QString::fromLocal8Bit(game.readAllStandardOutput() + game.readAllStandardError()) };
    }
    QStringList lines
        = QString::fromLocal8Bit(game.readAllStandardOutput()).split(QLatin1Char('\n'));
    if (game.exitStatus() != QProcess::NormalExit || game.exitCode() != 0)
        lines.prepend(QStringLiteral("the game ended with code %1").arg(game.exitCode()));
    return lines;
}

QByteArray Read(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class UnwritableDirectoryTest : public QObject {
    Q_OBJECT

private slots:
    void TheErrorBoxSaysWhyAndTheGameGoesOn();
    void AFolderThatMayNotBeReadTakesBothPicturesWithoutABox();
};

void UnwritableDirectoryTest::TheErrorBoxSaysWhyAndTheGameGoesOn()
{
    // Readable and enterable by everyone, writable by no one but root.
    const PlayersFolders folders(0555);
    const QStringList lines = PlayOnce(folders);
    QCOMPARE(lines.value(0), QStringLiteral("[error] Accès au fichier refusé."));
    QCOMPARE(lines.value(1), QStringLiteral("Tirs : 3 Gagnés : 1"));
    QCOMPARE(lines.value(2), QStringLiteral("the ball travels"));
    QCOMPARE(lines.value(3), QStringLiteral("the folder holds: "));
}

// The folder cannot be opened to be synced after a picture's rename: there is nothing to
// sync that the game could help, and the picture is in place all the same.
void UnwritableDirectoryTest::AFolderThatMayNotBeReadTakesBothPicturesWithoutABox()
{
    PlayersFolders folders(0333);
    for (const char* start : { "the first start", "the next start" }) {
        const QStringList lines = PlayOnce(folders);
        QVERIFY2(
            lines.value(0).isEmpty(), qPrintable(start + QStringLiteral(": ") + lines.join('|')));
        QCOMPARE(lines.value(1), QStringLiteral("Tirs : 3 Gagnés : 1"));
        QCOMPARE(lines.value(2), QStringLiteral("the ball travels"));
        QCOMPARE(lines.value(3), QStringLiteral("the folder may not be read"));
    }
    folders.Unlock();
    QCOMPARE(Read(folders.Path("play/balgreen.gif")), EmbeddedTargetBytes());
    QCOMPARE(Read(folders.Path("play/Animation1.gif")), EmbeddedBannerBytes());
    QCOMPARE(QDir(folders.Path("play"))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        (QStringList { "Animation1.gif", "balgreen.gif" }));
}

int main(int argc, char** argv)
{
    return RunTestOrChild<UnwritableDirectoryTest>(argc, argv, kPlayIn);
}

#include "unwritable_directory_test.moc"
