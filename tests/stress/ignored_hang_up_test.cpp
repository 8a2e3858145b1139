// SPDX-License-Identifier: GPL-3.0-or-later
// The game started under nohup, as a program of its own in a process group of its own: the
// terminal's hang-up, sent to the whole group, leaves it running, since a signal ignored by
// whoever started the game stays ignored; and ended in the middle of a picture's write, it
// still takes its temporary file with it. Each game gets a home and XDG folders of its own
// inside the test's folder.
#include "core/pictures/file_system_calls.h"
#include "core/pictures/temporary_cleanup.h"
#include "support/child_game.h"
#include "ui/pictures/embedded_pictures.h"
#include "ui/platform/application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// How long a picture's write of the slow game lasts: far longer than the test's signals
// take to come, and bounded should they never come.
constexpr int kSlowWriteMs = 10000;

// The game whose first picture's write lasts: the program's start, with a write that waits.
int StartWithASlowWrite(int& argc, char** argv)
{
    zibrac::InstallTemporaryFileCleanup();
    zibrac::FileSystemCalls slow = zibrac::SystemFileCalls();
    slow.Write = [](int descriptor, const void* bytes, size_t count) -> ssize_t {
        for (int waited = 0; waited < kSlowWriteMs; waited += 10)
            usleep(10000);
        return zibrac::SystemFileCalls().Write(descriptor, bytes, count);
    };
    zibrac::ReplaceFileCalls(slow);
    ChildGame game(argc, argv, QStringLiteral("."));
    if (!game.EnteredDirectory())
        return 3;
    game.Start();
    game.Application().ShowMainForm();
    return 0;
}

const ChildCase kSlowWrite { "--slow-write", 0, StartWithASlowWrite };

// A game started under nohup in a process group of its own, whose folders are all inside
// the test's: it plays in play/, with a home and XDG folders of its own. Whatever becomes
// of the test, the group is ended and waited for as the object goes.
class GameUnderNohup {
public:
    GameUnderNohup(const QTemporaryDir& folder, bool underNohup, const QStringList& command)
        : folder_(folder.path())
    {
        for (const char* made : { "play", "home", "runtime" })
            QDir(folder_).mkpath(QLatin1String(made));
        chmod(qPrintable(Path("runtime")), 0700);
        std::vector<std::string> words;
        if (underNohup)
            words.push_back("nohup");
        for (const QString& word : command)
            words.push_back(word.toStdString());
        std::vector<std::string> environment { "PATH=" + qEnvironmentVariable("PATH").toStdString(),
            "QT_QPA_PLATFORM=offscreen", "HOME=" + Path("home").toStdString(),
            "XDG_RUNTIME_DIR=" + Path("runtime").toStdString(),
            "XDG_CONFIG_HOME=" + Path("home/.config").toStdString(),
            "XDG_CACHE_HOME=" + Path("home/.cache").toStdString(),
            "XDG_DATA_HOME=" + Path("home/.local/share").toStdString(),
            "XDG_STATE_HOME=" + Path("home/.local/state").toStdString(),
            "DBUS_SESSION_BUS_ADDRESS=unix:path=" + Path("no-session-bus").toStdString() };
        Spawn(words, environment);
    }
    ~GameUnderNohup()
    {
        if (running_) {
            kill(-group_, SIGKILL);
            waitpid(group_, nullptr, 0);
        }
    }

    QString Path(const char* name) const
    {
        return folder_ + QLatin1Char('/') + QLatin1String(name);
    }
    bool Started() const { return group_ > 0; }

    // What the game wrote on its standard output and error, for a failure to show.
    QString Said() const
    {
        QFile log(Path("said"));
        return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed()
                                             : QString();
    }

    // The signal sent to the game's whole group, as a terminal's hang-up is.
    void SendToTheGroup(int signalNumber) const { kill(-group_, signalNumber); }

    // Whether the game still runs after waiting for its end for at most the time given;
    // once it has ended, how it ended.
    bool RunsAfter(int milliseconds)
    {
        for (int waited = 0; running_; waited += 10) {
            if (waitpid(group_, &status_, WNOHANG) == group_)
                running_ = false;
            else if (waited >= milliseconds)
                return true;
            else
                QTest::qSleep(10);
        }
        return false;
    }
    int EndingSignal() const { return WIFSIGNALED(status_) ? WTERMSIG(status_) : 0; }
    QString HowItEnded() const
    {
        if (WIFSIGNALED(status_))
            return QStringLiteral("by signal %1").arg(WTERMSIG(status_));
        return QStringLiteral("with exit code %1").arg(WEXITSTATUS(status_));
    }

    // The game's folder's entries, hidden ones too.
    QStringList Entries() const
    {
        return QDir(Path("play"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    void Spawn(std::vector<std::string>& words, std::vector<std::string>& environment)
    {
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, qPrintable(Path("play")));
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(
            &actions, STDOUT_FILENO, qPrintable(Path("said")), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setpgroup(&attributes, 0); // a group of its own, led by the game
        // The test's own dispositions are the game's parents': none ignored.
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signalNumber : { SIGHUP, SIGINT, SIGTERM })
            sigaddset(&defaults, signalNumber);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
        pid_t game = 0;
        if (posix_spawnp(&game, argv.front(), &actions, &attributes, argv.data(), envp.data())
            == 0) {
            group_ = game;
            running_ = true;
        }
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }

    QString folder_;
    pid_t group_ = 0;
    bool running_ = false;
    int status_ = 0;
};

// The bounds of the waits: a game that starts in a fifth of a second and ends at once on its
// signal, on a busy machine too; the three cases' worst add up well within the time limit.
constexpr int kStartMs = 3000;
constexpr int kEndMs = 3000;

// Waits, for at most the time given, until the condition holds.
template <class Condition> bool Within(int milliseconds, Condition condition)
{
    return QTest::qWaitFor(condition, milliseconds);
}

QByteArray Read(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kGame = QStringLiteral(ZIBRAC_GAME);

} // namespace

class IgnoredHangUpTest : public QObject {
    Q_OBJECT

private slots:
    void AHangUpEndsTheGameUnlessItWasStartedUnderNohup_data();
    void AHangUpEndsTheGameUnlessItWasStartedUnderNohup();
    void UnderNohupAGameEndedMidWriteLeavesNoTemporary();
};

void IgnoredHangUpTest::AHangUpEndsTheGameUnlessItWasStartedUnderNohup_data()
{
    QTest::addColumn<bool>("underNohup");
    QTest::newRow("under nohup") << true;
    // The same hang-up ends a game started plainly: it does reach the game.
    QTest::newRow("started plainly") << false;
}

void IgnoredHangUpTest::AHangUpEndsTheGameUnlessItWasStartedUnderNohup()
{
    QFETCH(bool, underNohup);
    QTemporaryDir folder;
    GameUnderNohup game(folder, underNohup, { kGame });
    QVERIFY2(game.Started(), "the game could not be started");
    // Once both pictures are whole, the game has been through its first activation.
    QVERIFY2(Within(kStartMs,
                 [&] {
                     return Read(game.Path("play/balgreen.gif")) == EmbeddedTargetBytes()
                         && Read(game.Path("play/Animation1.gif")) == EmbeddedBannerBytes();
                 }),
        qPrintable(QStringLiteral("the game did not write its pictures within 3 s; it said: ")
            + game.Said()));
    game.SendToTheGroup(SIGHUP);
    if (!underNohup) {
        QVERIFY2(!game.RunsAfter(kEndMs), "a hang-up did not end a game started plainly");
        QCOMPARE(game.EndingSignal(), SIGHUP);
        return;
    }
    QVERIFY2(game.RunsAfter(1000),
        qPrintable(QStringLiteral("the hang-up ended the game under nohup, ") + game.HowItEnded()
            + QStringLiteral("; it said: ") + game.Said()));
    game.SendToTheGroup(SIGTERM);
    QVERIFY2(!game.RunsAfter(kEndMs), "the game still ran 3 s after SIGTERM");
    QCOMPARE(game.EndingSignal(), SIGTERM);
    QCOMPARE(game.Entries(), (QStringList { "Animation1.gif", "balgreen.gif" }));
}

void IgnoredHangUpTest::UnderNohupAGameEndedMidWriteLeavesNoTemporary()
{
    QTemporaryDir folder;
    GameUnderNohup game(
        folder, true, { QCoreApplication::applicationFilePath(), QLatin1String(kSlowWrite.flag) });
    QVERIFY2(game.Started(), "the game could not be started");
    const auto writing = [&] {
        const QStringList entries = game.Entries();
        return entries.size() == 1 && entries.front().startsWith(QLatin1String(".balgreen.gif."))
            && entries.front().endsWith(QLatin1String(".tmp"));
    };
    QVERIFY2(Within(kStartMs, writing),
        qPrintable(
            QStringLiteral("the game's temporary did not show within 3 s; the folder holds \"")
            + game.Entries().join(QLatin1Char(' ')) + QStringLiteral("\"; it said: ")
            + game.Said()));
    game.SendToTheGroup(SIGHUP);
    QVERIFY2(game.RunsAfter(1000),
        qPrintable(
            QStringLiteral("the hang-up ended the game in its write, ") + game.HowItEnded()));
    QVERIFY2(writing(),
        qPrintable(QStringLiteral("after the hang-up the folder holds \"")
            + game.Entries().join(QLatin1Char(' ')) + QLatin1Char('"')));
    game.SendToTheGroup(SIGTERM);
    QVERIFY2(!game.RunsAfter(kEndMs), "the game still ran 3 s after SIGTERM");
    QCOMPARE(game.EndingSignal(), SIGTERM);
    QCOMPARE(game.Entries(), QStringList());
}

int main(int argc, char** argv)
{
    return RunTestOrChild<IgnoredHangUpTest>(argc, argv, kSlowWrite);
}

#include "ignored_hang_up_test.moc"
