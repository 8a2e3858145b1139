// SPDX-License-Identifier: GPL-3.0-or-later
// The game started in hostile conditions, as a program of its own: under a file-size limit
// it says the disk is full and plays on, instead of being killed; killed by SIGTERM, SIGINT
// or SIGHUP at any moment of its start, it leaves no temporary file and no half-written
// picture, and the next start finds both pictures whole. On a platform without a screen,
// under too low a limit on open files, and when memory runs out outside every handler, it
// ends at once with its French message and exit code 1, having left nothing half-written.
#include "core/pictures/atomic_file_sink.h"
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
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <linux/close_range.h>
#include <new>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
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

const QString kNoScreenMessage
    = QStringLiteral("Jeu de Zibrac : aucun écran où montrer le jeu ; le jeu s'arrête.");
const QString kFileLimitMessage = QStringLiteral("Jeu de Zibrac : la limite du nombre de "
                                                 "fichiers ouverts (ulimit -n) est trop basse ; "
                                                 "le jeu s'arrête.");
const QString kMemoryMessage = QStringLiteral("Jeu de Zibrac : la mémoire manque (limite de "
                                              "l'espace d'adressage atteinte ?) ; le jeu "
                                              "s'arrête.");

// Where memory runs out, outside every handler: what the game's start then does.
void RunsOutWhileTheWindowsAreBuilt(TApplication& application)
{
    StartGame(application);
    throw std::bad_alloc();
}

// As when a frame of the banner's animation is drawn, on its timer.
void RunsOutInTheEventLoop(TApplication& application)
{
    StartGame(application);
    QTimer::singleShot(0, qApp, [] { throw std::bad_alloc(); });
}

// Halfway through a picture's file, outside a handler: the write must go.
void RunsOutWhileAPictureIsWritten(TApplication& application)
{
    StartGame(application);
    QTimer::singleShot(0, qApp, [] {
        zibrac::AtomicFileSink picture("balgreen.gif");
        picture.WriteByteAt(0, 'G');
        throw std::bad_alloc();
    });
}

// In a thread of its own, as in Qt's D-Bus connection as it logs a warning, while the main
// thread writes a picture.
void RunsOutInAnotherThread(TApplication& application)
{
    StartGame(application);
    QTimer::singleShot(0, qApp, [] {
        zibrac::AtomicFileSink picture("balgreen.gif");
        picture.WriteByteAt(0, 'G');
        std::thread([] { throw std::bad_alloc(); }).join();
    });
}

void ThrowBadAlloc()
{
    throw std::bad_alloc();
}

// Where no exception may pass, as when the error box cannot be built.
void RunsOutWhereNothingMayBeThrown(TApplication& application)
{
    StartGame(application);
    QTimer::singleShot(0, qApp, []() noexcept { ThrowBadAlloc(); });
}

// The game's start, as the main program runs it, in the folder given, with memory running
// out where the case says.
int StartAndRunOutOfMemory(int& argc, char** argv)
{
    Q_UNUSED(argc);
    if (chdir(argv[2]) != 0)
        return 3;
    const QByteArray where = argv[3];
    void (*start)(TApplication&) = where == "windows" ? RunsOutWhileTheWindowsAreBuilt
        : where == "loop"                             ? RunsOutInTheEventLoop
        : where == "thread"                           ? RunsOutInAnotherThread
        : where == "noexcept"                         ? RunsOutWhereNothingMayBeThrown
                                                      : RunsOutWhileAPictureIsWritten;
    int noArguments = 1;
    return PlayTheGame(noArguments, argv, start);
}

const ChildCase kRunOutOfMemory { "--memory-runs-out", 2, StartAndRunOutOfMemory };

// The game, started as a program in the folder given and on the platform given. Its home and
// XDG folders are the test's own, as for everything the tests start.
void StartGameIn(QProcess& game, const QTemporaryDir& directory, const QString& platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(directory.path());
    game.start(QStringLiteral(ZIBRAC_GAME), {});
}

// Waits for the game to end by itself; one that does not is ended and reported, with what
// it wrote.
bool EndsWithin(QProcess& game, int milliseconds, const char* waitedFor)
{
    if (game.waitForFinished(milliseconds))
        return true;
    game.kill();
    game.waitForFinished();
    qWarning("the game did not end within %d ms %s; it wrote: %s", milliseconds, waitedFor,
        game.readAllStandardError().constData());
    return false;
}

QString LastLineOf(const QByteArray& output)
{
    return QString::fromLocal8Bit(output).trimmed().split(QLatin1Char('\n')).constLast();
}

} // namespace

class HostileStartTest : public QObject {
    Q_OBJECT

private slots:
    void AFileSizeLimitIsAFullDiskAndTheGamePlaysOn();
    void AGameKilledDuringItsStartLeavesNoLitter();
    void APlatformWithoutAScreenEndsTheGameWithAMessage();
    void TooLowALimitOnOpenFilesEndsTheGameWithAMessage_data();
    void TooLowALimitOnOpenFilesEndsTheGameWithAMessage();
    void MemoryRunningOutEndsTheGameWithAMessage_data();
    void MemoryRunningOutEndsTheGameWithAMessage();
};

void HostileStartTest::AFileSizeLimitIsAFullDiskAndTheGamePlaysOn()
{
    QTemporaryDir directory;
    QProcess game;
    StartChild(game, kStartUnderAFileSizeLimit, { directory.path() });
    // The game plays for a second or so; one that does not end shows what it wrote.
    if (!game.waitForFinished(6000))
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

// The linux frame buffer's platform, given a device that is not there, has no screen at all:
// nothing could ever be shown.
void HostileStartTest::APlatformWithoutAScreenEndsTheGameWithAMessage()
{
    QTemporaryDir directory;
    QProcess game;
    StartGameIn(game, directory, QStringLiteral("linuxfb:fb=/nonexistent"));
    QVERIFY(EndsWithin(game, 4000, "without a screen"));
    const QByteArray said = game.readAllStandardError();
    QVERIFY2(game.exitStatus() == QProcess::NormalExit && game.exitCode() == 1,
        qPrintable(QStringLiteral("the game ended %1 with code %2; it wrote: %3")
                       .arg(game.exitStatus() == QProcess::CrashExit ? "on a signal" : "by itself")
                       .arg(game.exitCode())
                       .arg(QString::fromLocal8Bit(said))));
    QCOMPARE(LastLineOf(said), kNoScreenMessage);
    QCOMPARE(Entries(directory.path()), QStringList());
}

void HostileStartTest::TooLowALimitOnOpenFilesEndsTheGameWithAMessage_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("plays");
    // With the standard three open: at 3 the program's libraries cannot even be loaded.
    QTest::newRow("4, the program runs") << 4 << false;
    QTest::newRow("6, the event loop's library aborts") << 6 << false;
    QTest::newRow("8, one short") << 8 << false;
    QTest::newRow("9, the start takes no more") << 9 << true;
}

// The limit binds the game alone, with only its standard three descriptors open, so that
// the limit says exactly how many more it may have.
void HostileStartTest::TooLowALimitOnOpenFilesEndsTheGameWithAMessage()
{
    QFETCH(int, limit);
    QFETCH(bool, plays);
    QTemporaryDir directory;
    QProcess game;
    game.setChildProcessModifier([limit] {
        ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
        const rlimit files { rlim_t(limit), rlim_t(limit) };
        ::setrlimit(RLIMIT_NOFILE, &files);
    });
    StartGameIn(game, directory, QStringLiteral("offscreen"));
    if (plays) {
        const QString picture = directory.filePath(QStringLiteral("Animation1.gif"));
        QVERIFY2(
            QTest::qWaitFor(
                [&] { return IsWholeGif(picture) || game.state() == QProcess::NotRunning; }, 4000),
            "the game wrote no banner within 4 s");
        QVERIFY2(game.state() == QProcess::Running, game.readAllStandardError().constData());
        game.kill();
        game.waitForFinished();
        QVERIFY(IsWholeGif(directory.filePath(QStringLiteral("balgreen.gif"))));
        return;
    }
    QVERIFY(EndsWithin(game, 4000, "under too low a limit on open files"));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(game.readAllStandardError()), kFileLimitMessage + '\n');
    QCOMPARE(Entries(directory.path()), QStringList());
}

void HostileStartTest::MemoryRunningOutEndsTheGameWithAMessage_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("while the windows are built") << QStringLiteral("windows");
    QTest::newRow("in the event loop") << QStringLiteral("loop");
    QTest::newRow("while a picture is written") << QStringLiteral("writing");
    QTest::newRow("in another thread, while a picture is written") << QStringLiteral("thread");
    QTest::newRow("where nothing may be thrown") << QStringLiteral("noexcept");
}

// Memory that runs out inside a handler is the error box's; outside every handler nothing
// could go on, and the game ends as it says, leaving no temporary and no picture but whole
// ones.
void HostileStartTest::MemoryRunningOutEndsTheGameWithAMessage()
{
    QFETCH(QString, where);
    QTemporaryDir directory;
    QProcess game;
    StartChild(game, kRunOutOfMemory, { directory.path(), where });
    QVERIFY(EndsWithin(game, 4000, "once memory ran out"));
    QCOMPARE(game.exitStatus(), QProcess::NormalExit);
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(LastLineOf(game.readAllStandardError()), kMemoryMessage);
    for (const QString& entry : Entries(directory.path())) {
        QVERIFY2(!entry.startsWith(QLatin1Char('.')), qPrintable(entry));
        QVERIFY2(IsWholeGif(directory.filePath(entry)), qPrintable(entry));
    }
}

int main(int argc, char** argv)
{
    if (argc == kRunOutOfMemory.arguments + 2 && qstrcmp(argv[1], kRunOutOfMemory.flag) == 0)
        return kRunOutOfMemory.run(argc, argv);
    return RunTestOrChild<HostileStartTest>(argc, argv, kStartUnderAFileSizeLimit);
}

#include "hostile_start_test.moc"
