// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files that cannot hurt the game, and writes that respect the user's files: what
// is read is a regular file of bounded size, opened without waiting; what is replaced may
// be written by the user, keeps its permissions, is durable and is what was written; and
// an interrupted write leaves no litter.
#include "core/base/errors.h"
#include "core/pictures/file_system_calls.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/picture_unpacking.h"
#include "core/pictures/temporary_cleanup.h"
#include "support/committed_pictures.h"
#include "support/error_message.h"
#include "support/game_constants.h"
#include "support/watchdog.h"
#include "working_directory.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zibrac {
namespace {

using test_support::ErrorMessageOf;
using test_support::kNobody;

const std::string kGifText = CarriedText("474\n946\n");

mode_t ModeOf(const std::string& name)
{
    struct stat status { };
    return ::lstat(name.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Runs the operation in a child process as an ordinary user (root may write anything) and
// gives back its exit code.
int AsAnOrdinaryUser(const std::function<int()>& operation)
{
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(100);
        _exit(operation());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

// A process that has ended: no game of that number is writing anything.
pid_t AnEndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

using Protected = InWorkingDirectory;

TEST_F(Protected, AFileTheUserMayNotWriteIsNotReplaced)
{
    Write("picture.gif", "the user's own");
    ASSERT_EQ(chmod("picture.gif", 0444), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(".", 65534, 65534), 0);
        ASSERT_EQ(chown("picture.gif", 65534, 65534), 0);
    }
    const int outcome = AsAnOrdinaryUser([] {
        UnpackPosition position { 1, 1 };
        return ErrorMessageOf([&] { UnpackToFile(kGifText, "picture.gif", position); })
                == "Accès au fichier refusé"
            ? 0
            : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Read("picture.gif"), "the user's own");
    EXPECT_EQ(ModeOf("picture.gif"), 0444u);
    EXPECT_EQ(Entries(), std::vector<std::string> { "picture.gif" });
}

// Without the ball both pictures are the game's to write, but never over a banner the user
// may not write: the ball is written, the banner stays, and the error says why.
TEST_F(Protected, WithoutTheBallABannerTheUserMayNotWriteStays)
{
    Write(kBannerPictureFile, "the user's own");
    ASSERT_EQ(chmod(kBannerPictureFile, 0444), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(".", 65534, 65534), 0);
        ASSERT_EQ(chown(kBannerPictureFile, 65534, 65534), 0);
    }
    const int outcome = AsAnOrdinaryUser([] {
        UnpackPosition position;
        const auto carried = [] { return CarriedPictures { kGifText, kGifText }; };
        return ErrorMessageOf([&] { WritePicturesIfMissing(carried, position); })
                == "Accès au fichier refusé"
            ? 0
            : 1;
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(Read(kTargetPictureFile), "GIF");
    EXPECT_EQ(Read(kBannerPictureFile), "the user's own");
    EXPECT_EQ(ModeOf(kBannerPictureFile), 0444u);
    EXPECT_EQ(Entries(), (std::vector<std::string> { kBannerPictureFile, kTargetPictureFile }));
}

TEST_F(Protected, AReplacedFileKeepsItsPermissions)
{
    for (const mode_t mode : { 0600, 0640, 0664, 0755 }) {
        Write("picture.gif", "old");
        ASSERT_EQ(chmod("picture.gif", mode), 0);
        UnpackPosition position { 1, 1 };
        UnpackToFile(kGifText, "picture.gif", position);
        EXPECT_EQ(Read("picture.gif"), "GIF");
        EXPECT_EQ(ModeOf("picture.gif"), mode);
    }
}

// Every call of the write path, in order, with what it was made on.
std::vector<std::string> calls;
FileSystemCalls Recording()
{
    FileSystemCalls recording = SystemFileCalls();
    recording.Open = [](const char* name, int flags, mode_t mode) {
        calls.push_back(std::string((flags & O_DIRECTORY) ? "open folder " : "open ") + name);
        return SystemFileCalls().Open(name, flags, mode);
    };
    recording.Fsync = [](int descriptor) {
        struct stat status { };
        fstat(descriptor, &status);
        calls.push_back(S_ISDIR(status.st_mode) ? "sync folder" : "sync file");
        return SystemFileCalls().Fsync(descriptor);
    };
    recording.Rename = [](const char* from, const char* to) {
        calls.push_back(std::string("rename to ") + to);
        return SystemFileCalls().Rename(from, to);
    };
    return recording;
}

class WithCalls : public InWorkingDirectory {
protected:
    void TearDown() override
    {
        ReplaceFileCalls(SystemFileCalls());
        InWorkingDirectory::TearDown();
    }
};

TEST_F(WithCalls, TheFolderIsSyncedAfterTheRename)
{
    calls.clear();
    ReplaceFileCalls(Recording());
    UnpackPosition position { 1, 1 };
    UnpackToFile(kGifText, "picture.gif", position);
    const auto rename = std::find(calls.begin(), calls.end(), "rename to picture.gif");
    ASSERT_NE(rename, calls.end());
    EXPECT_EQ(std::find(calls.begin(), rename, "sync file") != rename, true)
        << "the file is synced first";
    const std::vector<std::string> after(rename + 1, calls.end());
    EXPECT_EQ(after, (std::vector<std::string> { "open folder .", "sync folder" }));
}

// Whoever may write the folder swaps a link in under the temporary name just before the
// rename: the rename puts that link in place, which the write must not take for its file.
TEST_F(WithCalls, ALinkSwappedInBeforeTheRenameIsReported)
{
    Write("attacker's", "whatever");
    static bool swapped;
    swapped = false;
    FileSystemCalls racing = SystemFileCalls();
    racing.Rename = [](const char* from, const char* to) {
        ::unlink(from);
        swapped = ::symlink("attacker's", from) == 0;
        return SystemFileCalls().Rename(from, to);
    };
    ReplaceFileCalls(racing);
    UnpackPosition position { 1, 1 };
    EXPECT_EQ(ErrorMessageOf([&] { UnpackToFile(kGifText, "picture.gif", position); }),
        "Fichier remplacé pendant l'écriture");
    EXPECT_TRUE(swapped) << "the race was never set up: the link could not be made";
}

// What another writer renames over the name just after the write's own rename.
struct RenamedOver {
    const char* what;
    void (*put)(const char* temporary); // puts it under the temporary name given
    const char* error;
};

RenamedOver renamedOver;

// Another game, started at the same moment, puts its own picture in place after ours.
TEST_F(WithCalls, AnotherWritersRenameOverTheNameIsFineOnlyWithTheSameBytes)
{
    const RenamedOver cases[] = {
        { "another game's same picture", [](const char* to) { Write(to, "GIF"); }, "(no error)" },
        { "other bytes", [](const char* to) { Write(to, "GIF89a"); },
            "Fichier remplacé pendant l'écriture" },
        { "the same bytes and more", [](const char* to) { Write(to, "GIFF"); },
            "Fichier remplacé pendant l'écriture" },
        { "a link to the same bytes",
            [](const char* to) {
                Write("elsewhere", "GIF");
                ::symlink("elsewhere", to);
            },
            "Fichier remplacé pendant l'écriture" },
    };
    for (const RenamedOver& over : cases) {
        fs::remove_all("picture.gif");
        renamedOver = over;
        FileSystemCalls racing = SystemFileCalls();
        racing.Rename = [](const char* from, const char* to) {
            const int renamed = SystemFileCalls().Rename(from, to);
            renamedOver.put(".other.tmp");
            SystemFileCalls().Rename(".other.tmp", to);
            return renamed;
        };
        ReplaceFileCalls(racing);
        UnpackPosition position { 1, 1 };
        EXPECT_EQ(
            ErrorMessageOf([&] { UnpackToFile(kGifText, "picture.gif", position); }), over.error)
            << over.what;
        ReplaceFileCalls(SystemFileCalls());
    }
}

using Reading = InWorkingDirectory;

struct RefusedFile {
    const char* what;
    std::function<void()> put; // puts it as "picture.gif"
    const char* error;
};

void PutSocket()
{
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "picture.gif");
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(listener);
}

void PutSparse(off_t size)
{
    const int file = open("picture.gif", O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(ftruncate(file, size), 0);
    close(file);
}

// Neither hangs nor reads without end: each is refused at once with its reason.
TEST_F(Reading, OnlyARegularFileOfBoundedSizeIsRead)
{
    const RefusedFile cases[] = {
        { "a pipe with no writer", [] { ASSERT_EQ(mkfifo("picture.gif", 0644), 0); },
            "Pas un fichier ordinaire" },
        { "a link to a pipe",
            [] {
                ASSERT_EQ(mkfifo("pipe", 0644), 0);
                fs::create_symlink("pipe", "picture.gif");
            },
            "Pas un fichier ordinaire" },
        { "an endless device", [] { fs::create_symlink("/dev/zero", "picture.gif"); },
            "Pas un fichier ordinaire" },
        { "a socket", PutSocket, "Périphérique introuvable" },
        { "a sparse 20 GB file", [] { PutSparse(off_t { 20 } << 30); }, "Fichier trop volumineux" },
        { "just over the limit", [] { PutSparse(off_t(kMaximumPictureFileBytes) + 1); },
            "Fichier trop volumineux" },
        { "a folder", [] { fs::create_directory("picture.gif"); }, "Accès au fichier refusé" },
    };
    for (const RefusedFile& refused : cases) {
        fs::remove_all("picture.gif");
        fs::remove_all("pipe");
        refused.put();
        // A file that hangs the read fails the case at once instead of stalling the test.
        const std::vector<std::string> pipes { "picture.gif", "pipe" };
        EXPECT_TRUE(ReturnedWithinASecond(std::string("reading ") + refused.what, pipes,
            [&] {
                EXPECT_EQ(ErrorMessageOf([] { ReadWholeFile("picture.gif"); }), refused.error)
                    << refused.what;
            }))
            << "reading " << refused.what << " waited for a writer";
        EXPECT_TRUE(ReturnedWithinASecond(std::string("judging ") + refused.what, pipes,
            [&] { EXPECT_FALSE(PictureFileIsKept("picture.gif")) << refused.what; }))
            << "judging " << refused.what << " waited for a writer";
    }
    fs::remove_all("picture.gif");
    PutSparse(off_t(kMaximumPictureFileBytes));
    EXPECT_EQ(ReadWholeFile("picture.gif").size(), kMaximumPictureFileBytes);
}

using Litter = InWorkingDirectory;

TEST_F(Litter, StaleTemporariesOfTheGamesOwnNamingArePlainFilesRemoved)
{
    const std::string ended = std::to_string(AnEndedProcess());
    const std::string running = std::to_string(getppid());
    Write(".balgreen.gif." + ended + "-0000000000003039.tmp", "");
    Write(".Animation1.gif." + ended + "-00000000000002a6.tmp", "partial");
    // Not the game's litter, or not litter yet: left alone.
    Write(".Animation1.gif." + running + "-00000000000002a6.tmp", "being written");
    Write(".balgreen.gif.x-0000000000000001.tmp", "");
    Write(".other.gif." + ended + "-0000000000000001.tmp", "");
    Write("precious", "keep me");
    fs::create_symlink("precious", ".balgreen.gif." + ended + "-0000000000000002.tmp");
    fs::create_directory(".Animation1.gif." + ended + "-0000000000000003.tmp");
    UnpackPosition position;
    WritePicturesIfMissing([] { return CarriedPictures { kGifText, kGifText }; }, position);
    std::vector<std::string> left { ".Animation1.gif." + ended + "-0000000000000003.tmp",
        ".Animation1.gif." + running + "-00000000000002a6.tmp",
        ".balgreen.gif." + ended + "-0000000000000002.tmp", ".balgreen.gif.x-0000000000000001.tmp",
        ".other.gif." + ended + "-0000000000000001.tmp", kBannerPictureFile, kTargetPictureFile,
        "precious" };
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Entries(), left);
}

std::string CommittedBytes(const char* carrier)
{
    const std::vector<uint8_t> bytes = CommittedPicture(carrier);
    return std::string(bytes.begin(), bytes.end());
}

// A game killed while it wrote, and the pictures mended since by a game beside it: the next
// start, which has nothing to write, still takes the litter away.
TEST_F(Litter, StaleTemporariesGoAtEveryStartWithNothingToWrite)
{
    Write(kTargetPictureFile, CommittedBytes("balgreen.gif.hex"));
    Write(kBannerPictureFile, CommittedBytes("Animation1.gif.hex"));
    const std::string ended = std::to_string(AnEndedProcess());
    Write(".balgreen.gif." + ended + "-0000000000003039.tmp", "GIF89a");
    Write(".Animation1.gif." + ended + "-00000000000002a6.tmp", "");
    UnpackPosition position;
    bool asked = false;
    WritePicturesIfMissing(
        [&] {
            asked = true;
            return CarriedPictures { kGifText, kGifText };
        },
        position);
    EXPECT_FALSE(asked);
    EXPECT_EQ(Entries(), (std::vector<std::string> { kBannerPictureFile, kTargetPictureFile }));
}

struct ProbeCase {
    const char* what;
    int answer; // what asking whether the writer runs gives: 0, or the error
    bool stays;
};

void PrintTo(const ProbeCase& probe, std::ostream* out)
{
    *out << probe.what;
}

int probeAnswer = 0;

class WriterProbe : public WithCalls, public testing::WithParamInterface<ProbeCase> { };

// Whether a temporary's writer still runs is asked of the system: a writer that may still
// be writing keeps its file, be it another user's, whom the game may not ask.
TEST_P(WriterProbe, DecidesWhetherATemporaryStays)
{
    const ProbeCase& probe = GetParam();
    Write(kTargetPictureFile, CommittedBytes("balgreen.gif.hex"));
    Write(kBannerPictureFile, CommittedBytes("Animation1.gif.hex"));
    const std::string temporary
        = ".balgreen.gif." + std::to_string(getppid()) + "-0000000000000001.tmp";
    Write(temporary, "GIF89a");
    probeAnswer = probe.answer;
    FileSystemCalls probing = SystemFileCalls();
    probing.Kill = [](pid_t, int) {
        errno = probeAnswer;
        return probeAnswer == 0 ? 0 : -1;
    };
    ReplaceFileCalls(probing);
    UnpackPosition position;
    WritePicturesIfMissing([] { return CarriedPictures { kGifText, kGifText }; }, position);
    EXPECT_EQ(fs::exists(temporary), probe.stays) << probe.what;
}

INSTANTIATE_TEST_SUITE_P(Answers, WriterProbe,
    testing::Values(ProbeCase { "the writer has ended", ESRCH, false },
        ProbeCase { "the writer runs", 0, true },
        ProbeCase { "the writer is another user's, running", EPERM, true }));

// A signal that ends the game while it writes a picture takes the temporary file with it,
// and the game still ends by that signal.
TEST_F(Litter, ASignalThatEndsTheGameRemovesTheTemporaryFile)
{
    for (const int signalNumber : { SIGTERM, SIGINT, SIGHUP }) {
        const pid_t child = fork();
        if (child == 0) {
            InstallTemporaryFileCleanup();
            static int sent;
            sent = signalNumber;
            FileSystemCalls killed = SystemFileCalls();
            killed.Write = [](int, const void*, size_t) -> ssize_t {
                ::raise(sent); // arrives in the middle of the write
                return -1;
            };
            ReplaceFileCalls(killed);
            UnpackPosition position { 1, 1 };
            ErrorMessageOf([&] { UnpackToFile(kGifText, "picture.gif", position); });
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
        EXPECT_TRUE(Entries().empty()) << signalNumber;
    }
}

// A file-size limit fails the write as a full disk does, instead of ending the game.
TEST_F(Litter, AFileSizeLimitIsAFullDisk)
{
    const pid_t child = fork();
    if (child == 0) {
        InstallTemporaryFileCleanup();
        const rlimit limit { 2, 2 };
        setrlimit(RLIMIT_FSIZE, &limit);
        UnpackPosition position { 1, 1 };
        _exit(ErrorMessageOf([&] { UnpackToFile(kGifText, "picture.gif", position); })
                    == "Disque plein"
                ? 0
                : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(Entries().empty());
}

TEST(FileErrors, ASocketOrAMissingDeviceHasAFrenchText)
{
    EXPECT_EQ(FileErrorMessage(ENXIO), "Périphérique introuvable");
    EXPECT_EQ(FileErrorMessage(ENODEV), "Périphérique introuvable");
}

} // namespace
} // namespace zibrac
