// SPDX-License-Identifier: GPL-3.0-or-later
// Every system call of the pictures' start fails in turn, once each, in every way the
// system may make it fail: whatever fails, the start shows a ball that travels, leaves no
// picture half-written, and the next start finds both pictures whole, with no litter, and
// plays. What the game takes in its stride (a write cut short, a call a signal interrupts,
// a folder that cannot be synced) ends with both pictures whole and no box at the start
// itself. Each failing call is a data row; a run takes all of them or one slice of them,
// and prints how many fault points it took. The first row that fails ends the run.
#include "core/pictures/file_system_calls.h"
#include "support/box_answerer.h"
#include "support/game_constants.h"
#include "support/game_session.h"
#include "support/target_travels.h"
#include "ui/main_window/main_window.h"
#include "ui/pictures/ani_gif.h"
#include "ui/pictures/embedded_pictures.h"
#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace {

using zibrac::FileSystemCalls;
using zibrac::SystemFileCalls;

// How the numbered call fails: with an error; as a short write; with an error after which
// no file can be removed either, so the temporary file stays behind as litter; as a write
// that takes nothing; interrupted by a signal (EINTR); as a call the file system cannot
// make on what it is given (EINVAL); or refused (EACCES).
enum class Fault { Error, ShortWrite, ErrorAndNoRemoval, ZeroWrite, Interrupted, Invalid, Refused };

// The calls at which the system may answer each way.
bool SystemMayAnswer(Fault fault, const QString& call)
{
    switch (fault) {
    case Fault::Error:
    case Fault::ErrorAndNoRemoval:
        return true;
    case Fault::ShortWrite:
    case Fault::ZeroWrite:
        return call == QLatin1String("write");
    case Fault::Interrupted: // the calls that may wait
        return QStringList { "open", "open folder", "write", "read", "fsync", "fsync folder",
            "fchmod", "close" }
            .contains(call);
    case Fault::Invalid:
        return call.startsWith(QLatin1String("fsync"));
    case Fault::Refused:
        return call == QLatin1String("open folder");
    }
    return false;
}

// The box the start with the failing call shows, where the game's answer is sure: none
// where it takes the failure in its stride, and then both pictures are whole.
std::optional<QStringList> BoxesShown(Fault fault, const QString& call)
{
    const bool folderSync = call == QLatin1String("fsync folder");
    if (fault == Fault::ShortWrite || fault == Fault::Interrupted || fault == Fault::Refused
        || (fault == Fault::Invalid && folderSync))
        return QStringList();
    if (fault == Fault::ZeroWrite)
        return QStringList { "[error] Disque plein." };
    if (fault == Fault::Invalid)
        return QStringList { "[error] Erreur E/S 22." };
    return std::nullopt;
}

struct Injection {
    int failAt = 0; // 0: none fails
    Fault fault = Fault::Error;
    int count = 0;
    QStringList names; // of every call, in order
};
Injection injection;

// Whether the call now made is the one to fail; every call is counted and named.
bool Fails(const char* name)
{
    ++injection.count;
    injection.names.append(QLatin1String(name));
    return injection.count == injection.failAt;
}

int Failed(int error)
{
    errno = error;
    return -1;
}

// The failing call's answer: the fault's own error, or the call's usual one.
int FailedWith(int usualError)
{
    switch (injection.fault) {
    case Fault::Interrupted:
        return Failed(EINTR);
    case Fault::Invalid:
        return Failed(EINVAL);
    case Fault::Refused:
        return Failed(EACCES);
    default:
        return Failed(usualError);
    }
}

bool IsFolder(int descriptor)
{
    struct stat status { };
    return SystemFileCalls().Fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

FileSystemCalls Injecting()
{
    FileSystemCalls calls;
    calls.Open = [](const char* name, int flags, mode_t mode) {
        return Fails((flags & O_DIRECTORY) ? "open folder" : "open")
            ? FailedWith(EIO)
            : SystemFileCalls().Open(name, flags, mode);
    };
    calls.Write = [](int descriptor, const void* bytes, size_t count) -> ssize_t {
        if (!Fails("write"))
            return SystemFileCalls().Write(descriptor, bytes, count);
        if (injection.fault == Fault::ShortWrite)
            return SystemFileCalls().Write(descriptor, bytes, count / 2);
        if (injection.fault == Fault::ZeroWrite)
            return 0;
        return FailedWith(ENOSPC);
    };
    calls.Read = [](int descriptor, void* bytes, size_t count) -> ssize_t {
        return Fails("read") ? FailedWith(EIO) : SystemFileCalls().Read(descriptor, bytes, count);
    };
    calls.Fsync = [](int descriptor) {
        return Fails(IsFolder(descriptor) ? "fsync folder" : "fsync")
            ? FailedWith(EIO)
            : SystemFileCalls().Fsync(descriptor);
    };
    calls.Fchmod = [](int descriptor, mode_t mode) {
        return Fails("fchmod") ? FailedWith(EPERM) : SystemFileCalls().Fchmod(descriptor, mode);
    };
    calls.Fstat = [](int descriptor, struct stat* status) {
        return Fails("fstat") ? Failed(EIO) : SystemFileCalls().Fstat(descriptor, status);
    };
    calls.Lstat = [](const char* name, struct stat* status) {
        return Fails("lstat") ? Failed(EIO) : SystemFileCalls().Lstat(name, status);
    };
    calls.AccessToWrite = [](const char* name) {
        return Fails("access") ? Failed(EIO) : SystemFileCalls().AccessToWrite(name);
    };
    calls.Rename = [](const char* from, const char* to) {
        return Fails("rename") ? Failed(ENOSPC) : SystemFileCalls().Rename(from, to);
    };
    calls.Unlink = [](const char* name) {
        const bool fails = Fails("unlink")
            || (injection.fault == Fault::ErrorAndNoRemoval && injection.count > injection.failAt);
        return fails ? Failed(EIO) : SystemFileCalls().Unlink(name);
    };
    calls.Kill = [](pid_t process, int signalNumber) {
        return Fails("kill") ? Failed(EPERM) : SystemFileCalls().Kill(process, signalNumber);
    };
    calls.Close = [](int descriptor) {
        // A failed close still closes, as the system's does.
        const int closed = SystemFileCalls().Close(descriptor);
        return Fails("close") ? FailedWith(EIO) : closed;
    };
    return calls;
}

// One start of the game in the given working directory, up to its first activation.
class Start {
public:
    Start()
    {
        application_ = std::make_unique<TApplication>();
        StartGame(*application_);
        application_->ShowMainForm();
    }
    ~Start() { application_.reset(); }

    BoxAnswerer& Boxes() { return boxes_; }

    // A round in which the ball is seen and travels; the boxes shown before it are kept.
    bool TargetTravels()
    {
        auto* target = test_support::FindChild<TAniGIF>(*Form1, "Image1");
        const QStringList shown = boxes_.TakeTexts();
        QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button1"), Qt::LeftButton);
        const bool travels = test_support::TargetTravels(*target);
        QTest::mouseClick(test_support::FindChild<QPushButton>(*Form1, "Button2"), Qt::LeftButton);
        boxes_.TakeTexts();
        startBoxes_ = shown;
        return travels;
    }

    // The boxes the start showed, before its round.
    QStringList StartBoxes() const { return startBoxes_; }

private:
    BoxAnswerer boxes_;
    QStringList startBoxes_;
    std::unique_ptr<TApplication> application_;
};

// What a round waits for, for a failure to say.
constexpr const char* kTravelWait = ": the ball was not seen at five places within 2 s of "
                                    "\"Go Go Go !!!\"";

QByteArray Read(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Entries()
{
    return QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

const QString kTarget = QString::fromLatin1(test_support::kTargetFile);
const QString kBanner = QString::fromLatin1(test_support::kBannerFile);

// Runs one start with nothing failing, in a fresh working directory prepared as asked,
// and gives back the names of the calls it made, in order.
QStringList CallsOfAStart(bool broken, QStringList* boxes = nullptr);

// The fault points that this run takes: all of them, or with ZIBRAC_TEST_SLICE=k/n in the
// environment the k-th of n slices (1 ≤ k ≤ n), so that CTest runs the slices side by side.
// The points are dealt to the slices in turn, so every slice has a share of each kind.
struct Slice {
    int number = 1;
    int count = 1;
    bool Takes(int point) const { return point % count == number - 1; }
};
Slice SliceOfThisRun();

} // namespace

class FaultInjectionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void AStartWithoutAFaultWritesBothPicturesAndShowsNoBox_data();
    void AStartWithoutAFaultWritesBothPicturesAndShowsNoBox();
    void EveryFailingCallOfAStartHealsAtTheNext_data();
    void EveryFailingCallOfAStartHealsAtTheNext();
};

namespace {

// What the working directory holds before the start: nothing, or both pictures broken
// (cut short), which the start replaces.
void Prepare(bool broken)
{
    if (!broken)
        return;
    for (const auto& [name, bytes] : { std::pair { kTarget, EmbeddedTargetBytes() },
             std::pair { kBanner, EmbeddedBannerBytes() } }) {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes.chopped(1)) != bytes.size() - 1)
            QFAIL(qPrintable(QStringLiteral("Cannot prepare ") + name));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QStringList CallsOfAStart(bool broken, QStringList* boxes)
{
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    Prepare(broken);
    if (QTest::currentTestFailed())
        return {};
    injection = Injection {};
    zibrac::ReplaceFileCalls(Injecting());
    Start start;
    zibrac::ReplaceFileCalls(SystemFileCalls());
    if (boxes)
        *boxes = start.Boxes().Texts();
    return injection.names;
}

Slice SliceOfThisRun()
{
    const QString asked = qEnvironmentVariable("ZIBRAC_TEST_SLICE");
    if (asked.isEmpty())
        return {};
    const QStringList parts = asked.split(QLatin1Char('/'));
    Slice slice { parts.value(0).toInt(), parts.value(1).toInt() };
    if (parts.size() != 2 || slice.count < 1 || slice.number < 1 || slice.number > slice.count)
        qFatal("ZIBRAC_TEST_SLICE is k/n with 1 <= k <= n, not %s", qPrintable(asked));
    return slice;
}

QString Describe(Fault fault)
{
    switch (fault) {
    case Fault::Error:
        return QString();
    case Fault::ShortWrite:
        return QStringLiteral(", short");
    case Fault::ErrorAndNoRemoval:
        return QStringLiteral(", nothing removed");
    case Fault::ZeroWrite:
        return QStringLiteral(", nothing taken");
    case Fault::Interrupted:
        return QStringLiteral(", interrupted");
    case Fault::Invalid:
        return QStringLiteral(", EINVAL");
    case Fault::Refused:
        return QStringLiteral(", EACCES");
    }
    return QString();
}

// The row that failed first: the rows after it are not run, so that a game broken for every
// row (a ball that never travels, say) fails its slice at once, naming the row and what it
// waited for, rather than running into the slice's time limit.
QByteArray firstFailedRow;

} // namespace

void FaultInjectionTest::init()
{
    QuietenPlatformWarnings();
    if (!firstFailedRow.isEmpty())
        QSKIP(qPrintable(QStringLiteral("not run: the row \"%1\" failed first")
                             .arg(QString::fromUtf8(firstFailedRow))));
}

void FaultInjectionTest::cleanup()
{
    zibrac::ReplaceFileCalls(SystemFileCalls());
    if (QTest::currentTestFailed() && firstFailedRow.isEmpty())
        firstFailedRow = QByteArray(QTest::currentTestFunction()) + ": "
            + (QTest::currentDataTag() ? QTest::currentDataTag() : "");
}

void FaultInjectionTest::AStartWithoutAFaultWritesBothPicturesAndShowsNoBox_data()
{
    QTest::addColumn<bool>("broken");
    QTest::newRow("in an empty folder") << false;
    QTest::newRow("replacing broken pictures") << true;
}

void FaultInjectionTest::AStartWithoutAFaultWritesBothPicturesAndShowsNoBox()
{
    QFETCH(bool, broken);
    QStringList boxes;
    const QStringList callsOfAStart = CallsOfAStart(broken, &boxes);
    if (QTest::currentTestFailed())
        return;
    std::printf("%s: %s\n", broken ? "replacing broken pictures" : "in an empty folder",
        qPrintable(callsOfAStart.join(QLatin1Char(' '))));
    QVERIFY2(boxes.isEmpty(),
        qPrintable(QStringLiteral("A start without a fault showed a box: ")
            + boxes.join(QLatin1String(" | "))));
    QVERIFY2(callsOfAStart.count(QStringLiteral("rename")) == 2
            && callsOfAStart.count(QStringLiteral("write")) == 2,
        "A start wrote other than two pictures");
    QVERIFY2(!broken || callsOfAStart.count(QStringLiteral("fchmod")) == 2,
        "The replaced pictures' permissions were not kept");
}

// One row for each call of a start, that call failing, in each way it can fail; a first
// start with nothing failing names the calls a start makes.
void FaultInjectionTest::EveryFailingCallOfAStartHealsAtTheNext_data()
{
    QTest::addColumn<bool>("broken");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("call");
    const Slice slice = SliceOfThisRun();
    int points = 0;
    int taken = 0;
    for (const bool broken : { false, true }) {
        const QStringList callsOfAStart = CallsOfAStart(broken);
        for (const Fault fault : { Fault::Error, Fault::ShortWrite, Fault::ErrorAndNoRemoval,
                 Fault::ZeroWrite, Fault::Interrupted, Fault::Invalid, Fault::Refused }) {
            for (int failAt = 1; failAt <= callsOfAStart.size(); ++failAt) {
                const QString call = callsOfAStart.at(failAt - 1);
                if (!SystemMayAnswer(fault, call))
                    continue;
                if (!slice.Takes(points++))
                    continue;
                ++taken;
                const QString where = QStringLiteral("%1: call %2 (%3)%4")
                                          .arg(broken ? QStringLiteral("replacing broken pictures")
                                                      : QStringLiteral("in an empty folder"))
                                          .arg(failAt)
                                          .arg(call, Describe(fault));
                QTest::newRow(qPrintable(where)) << broken << failAt << int(fault) << call;
            }
        }
    }
    std::printf("slice %d of %d: %d of the %d fault points of two starts\n", slice.number,
        slice.count, taken, points);
}

void FaultInjectionTest::EveryFailingCallOfAStartHealsAtTheNext()
{
    QFETCH(bool, broken);
    QFETCH(int, failAt);
    QFETCH(int, fault);
    QFETCH(QString, call);
    const QByteArray where = QTest::currentDataTag();
    QTemporaryDir directory;
    QDir::setCurrent(directory.path());
    Prepare(broken);
    if (QTest::currentTestFailed())
        return;
    {
        injection = Injection { failAt, Fault(fault), 0, {} };
        zibrac::ReplaceFileCalls(Injecting());
        Start faulty;
        QVERIFY2(faulty.TargetTravels(), qPrintable(where + kTravelWait));
        // Nothing is half-written: a picture is whole, or as it was before.
        for (const auto& [picture, bytes] : { std::pair { kTarget, EmbeddedTargetBytes() },
                 std::pair { kBanner, EmbeddedBannerBytes() } }) {
            const QByteArray found = Read(picture);
            const bool asBefore = broken ? found == bytes.chopped(1) : !QFile::exists(picture);
            QVERIFY2(found == bytes || asBefore, qPrintable(where + ": " + picture));
        }
        if (const std::optional<QStringList> shown = BoxesShown(Fault(fault), call)) {
            QVERIFY2(faulty.StartBoxes() == *shown,
                qPrintable(where + ": the start showed \"" + faulty.StartBoxes().join('|')
                    + "\" instead of \"" + shown->join('|') + "\""));
            if (shown->isEmpty()) {
                QVERIFY2(Read(kTarget) == EmbeddedTargetBytes(), qPrintable(where + ": the ball"));
                QVERIFY2(
                    Read(kBanner) == EmbeddedBannerBytes(), qPrintable(where + ": the banner"));
            }
        }
    }
    zibrac::ReplaceFileCalls(SystemFileCalls());
    Start next;
    QVERIFY2(next.Boxes().Texts().isEmpty(),
        qPrintable(where + ": " + next.Boxes().Texts().join(QLatin1Char('|'))));
    QVERIFY2(Read(kTarget) == EmbeddedTargetBytes(), where.constData());
    QVERIFY2(Read(kBanner) == EmbeddedBannerBytes(), where.constData());
    QVERIFY2(Entries() == (QStringList { kBanner, kTarget }),
        qPrintable(where + ": " + Entries().join(QLatin1Char(' '))));
    QVERIFY2(next.TargetTravels(), qPrintable(where + ": the next start" + kTravelWait));
}

QTEST_MAIN(FaultInjectionTest)
#include "fault_injection_test.moc"
