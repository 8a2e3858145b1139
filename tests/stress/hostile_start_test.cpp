// SPDX-License-Identifier: GPL-3.0-or-later
// The game started in hostile conditions, as a program of its own: under a file-size limit
// it says the disk is full and plays on, instead of being killed; killed by SIGTERM, SIGINT
// or SIGHUP at any moment of its start, it leaves no temporary file and no half-written
// picture, and the next start finds both pictures whole.
#include "core/pictures/gif_structure.h"
#include "core/pictures/temporary_cleanup.h"
#include "support/box_answerer.h"
#include "support/child_game.h"
#include "support/game_session.h"
#include "support/target_travels.h"
#include "ui/main_window/main_window.h"
#include "ui/pictures/ani_gif.h"
#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr rlim_t kFileSizeLimit = 20000; // the banner is larger, the ball is not

bool TargetTravels()
{
    auto* target = test_support::FindChild<TAniGIF>(*Form1, "Image1");
    QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button1"), Qt::LeftButton);
    const bool travels = test_support::TargetTravels(*target);
    QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button2"), Qt::LeftButton);
    return travels;
}

// The game's start under a file-size limit, as the main program sets it up.
int StartUnderAFileSizeLimit(int& argc, char** argv)
{
    zibrac::InstallTemporaryFileCleanup();
    const rlimit limit { kFileSizeLimit, kFileSizeLimit };
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    ChildGame game(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (!game.EnteredDirectory())
        return 3;
    game.Start();
    game.Application().ShowMainForm();
    const QStringList shown = game.Boxes().TakeTexts();
    std::printf("%s\n%s\n", qPrintable(shown.join(QLatin1Char('|'))),
        TargetTravels() ? "travels" : "stuck");
    return 0;
}

QStringList Entries(const QString& directory)
{
    return QDir(directory).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool IsWholeGif(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    return zibrac::IsCompleteGif(
        reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

const ChildCase kStartUnderAFileSizeLimit { "--file-size-limit", 1, StartUnderAFileSizeLimit };

} // namespace

class HostileStartTest : public QObject {
    Q_OBJECT

private slots:
    void AFileSizeLimitIsAFullDiskAndTheGamePlaysOn();
    void AGameKilledDuringItsStartLeavesNoLitter();
};

void HostileStartTest::AFileSizeLimitIsAFullDiskAndTheGamePlaysOn()
{
    QTemporaryDir directory;
    QProcess game;
    StartChild(game, kStartUnderAFileSizeLimit, { directory.path() });
    // The game plays for a second or so; one that does not end shows what it wrote.
    if (!game.waitForFinished(15000))
        QFAIL(qPrintable(QStringLiteral("the game did not end; it wrote: ")
            + QString::fromLocal8Bit(game.readAllStandardOutput() + game.readAllStandardError())));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 0);
    const QStringList lines
        = QString::fromLocal8Bit(game.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("[error] Disque plein."));
    QCOMPARE(lines.value(1), QStringLiteral("travels"));
    QCOMPARE(Entries(directory.path()), QStringList { QStringLiteral("balgreen.gif") });
}

// The real program, killed again and again at random moments of its start. Where a kill
// falls inside a write is down to chance (a write takes a few milliseconds): the rules'
// own test stops a write with each signal for certain.
void HostileStartTest::AGameKilledDuringItsStartLeavesNoLitter()
{
    QTemporaryDir directory;
    constexpr int kStarts = 45;
    const int endings[] = { SIGTERM, SIGINT, SIGHUP };
    for (int start = 0; start < kStarts; ++start) {
        for (const QString& picture :
            { QStringLiteral("balgreen.gif"), QStringLiteral("Animation1.gif") })
            QFile::remove(directory.filePath(picture)); // each start writes both again
        const int signalNumber = endings[start % 3];
        const pid_t game = fork();
        if (game == 0) {
            if (chdir(directory.path().toLocal8Bit().constData()) != 0)
                _exit(3);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO); // the offscreen platform's warnings
            execl(ZIBRAC_GAME, ZIBRAC_GAME, static_cast<char*>(nullptr));
            _exit(4);
        }
        usleep(useconds_t(QRandomGenerator::global()->bounded(20000, 250000)));
        kill(game, signalNumber);
        int status = 0;
        // A game that outlives its signal for seconds is killed and reported.
        for (int waited = 0; waitpid(game, &status, WNOHANG) == 0; waited += 10) {
            if (waited >= 10000) {
                kill(game, SIGKILL);
                waitpid(game, &status, 0);
                QFAIL(qPrintable(
                    QStringLiteral("start %1: the game lived on for 10 s after signal %2")
                        .arg(start)
                        .arg(signalNumber)));
            }
            QTest::qSleep(10);
        }
        const QByteArray where = QByteArray::number(start);
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber, where.constData());
        for (const QString& entry : Entries(directory.path())) {
            QVERIFY2(!entry.startsWith(QLatin1Char('.')), qPrintable(where + ": " + entry));
            QVERIFY2(IsWholeGif(directory.filePath(entry)), qPrintable(where + ": " + entry));
        }
    }
}

int main(int argc, char** argv)
{
    return RunTestOrChild<HostileStartTest>(argc, argv, kStartUnderAFileSizeLimit);
}

#include "hostile_start_test.moc"
