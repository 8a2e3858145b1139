// SPDX-License-Identifier: GPL-3.0-or-later
// What the system may answer to the calls that put a picture in place, beyond a plain
// success or a plain failure: a write that takes part of what it was given, or nothing; a
// call that a signal interrupts (a file system on the network or in user space); a folder
// that cannot be synced, or not even opened to be synced. The picture ends whole or as it
// was, with no litter, and an error is raised only where the picture could not be put in
// place, with the system's text for its cause.
#include "core/pictures/file_system_calls.h"
#include "core/pictures/picture_unpacking.h"
#include "support/error_message.h"
#include "support/game_constants.h"
#include "working_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zibrac {
namespace {

using test_support::ErrorMessageOf;

const std::string kGifText = CarriedText("474\n946\n"); // "GIF"

// The calls of a write, told apart by what they are made on.
enum class Call { WriteFile, OpenFile, SyncFile, ChangeMode, CloseFile, OpenFolder, SyncFolder };

// What the call answers instead of doing its work: an error, or for a write a part of it.
constexpr int kTakesNothing = -1;
constexpr int kTakesOneByte = -2;
constexpr int kTakesHalf = -3;

struct Answer {
    const char* what;
    Call call;
    int answer; // an errno value, or one of the writes' answers above
    bool everyTime; // or only the first time the call is made
    const char* error; // the error raised, or "(no error)"
    const char* left; // what then stands under the picture's name
};

void PrintTo(const Answer& answer, std::ostream* out)
{
    *out << answer.what;
}

// A writer that loops on an answer it should not take again would call for ever: past
// this many calls the seam fails the call, and the test sees that error instead.
constexpr int kCallsBeforeGivingUp = 1000;

Answer answer;
int answered = 0;
int calls = 0;

bool Answers(Call call)
{
    if (call != answer.call || (answered > 0 && !answer.everyTime))
        return false;
    ++answered;
    return true;
}

int Failed(int error)
{
    errno = error;
    return -1;
}

bool IsFolder(int descriptor)
{
    struct stat status { };
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode);
}

FileSystemCalls Answering()
{
    FileSystemCalls calls = SystemFileCalls();
    calls.Write = [](int descriptor, const void* bytes, size_t count) -> ssize_t {
        if (++::zibrac::calls > kCallsBeforeGivingUp)
            return Failed(EIO);
        if (!Answers(Call::WriteFile))
            return SystemFileCalls().Write(descriptor, bytes, count);
        switch (answer.answer) {
        case kTakesNothing:
            return 0;
        case kTakesOneByte:
            return SystemFileCalls().Write(descriptor, bytes, count > 0 ? 1 : 0);
        case kTakesHalf:
            return SystemFileCalls().Write(descriptor, bytes, count / 2);
        }
        return Failed(answer.answer);
    };
    calls.Open = [](const char* name, int flags, mode_t mode) {
        return Answers((flags & O_DIRECTORY) ? Call::OpenFolder : Call::OpenFile)
            ? Failed(answer.answer)
            : SystemFileCalls().Open(name, flags, mode);
    };
    calls.Fsync = [](int descriptor) {
        return Answers(IsFolder(descriptor) ? Call::SyncFolder : Call::SyncFile)
            ? Failed(answer.answer)
            : SystemFileCalls().Fsync(descriptor);
    };
    calls.Fchmod = [](int descriptor, mode_t mode) {
        return Answers(Call::ChangeMode) ? Failed(answer.answer)
                                         : SystemFileCalls().Fchmod(descriptor, mode);
    };
    calls.Close = [](int descriptor) {
        const bool folder = IsFolder(descriptor);
        // Closed whatever it answers, as the system's close is.
        const int closed = SystemFileCalls().Close(descriptor);
        return !folder && Answers(Call::CloseFile) ? Failed(answer.answer) : closed;
    };
    return calls;
}

class SystemAnswers : public InWorkingDirectory, public testing::WithParamInterface<Answer> {
protected:
    void TearDown() override
    {
        ReplaceFileCalls(SystemFileCalls());
        InWorkingDirectory::TearDown();
    }
};

// The picture replaces an old file of mode 0640, so that every call of a write is made,
// the change of mode too, and a failure shows by the old file left in place.
TEST_P(SystemAnswers, EndWithThePictureWholeOrAsItWas)
{
    answer = GetParam();
    answered = 0;
    calls = 0;
    Write("picture.gif", "old");
    ASSERT_EQ(chmod("picture.gif", 0640), 0);
    ReplaceFileCalls(Answering());
    UnpackPosition position { 1, 1 };
    const std::string error
        = ErrorMessageOf([&] { UnpackToFile(kGifText, "picture.gif", position); });
    ReplaceFileCalls(SystemFileCalls());
    EXPECT_GT(answered, 0) << "the call was never made: the case tests nothing";
    EXPECT_LE(calls, kCallsBeforeGivingUp) << "the write asked again and again";
    EXPECT_EQ(error, answer.error);
    EXPECT_EQ(Read("picture.gif"), answer.left);
    EXPECT_EQ(Entries(), std::vector<std::string> { "picture.gif" }) << "litter was left";
    struct stat status { };
    ASSERT_EQ(::stat("picture.gif", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

constexpr const char* kWhole = "GIF";
constexpr const char* kAsItWas = "old";
constexpr const char* kNoError = "(no error)";

INSTANTIATE_TEST_SUITE_P(Writes, SystemAnswers,
    testing::Values(Answer { "a write that takes one byte at a time", Call::WriteFile,
                        kTakesOneByte, true, kNoError, kWhole },
        Answer { "a write that takes half", Call::WriteFile, kTakesHalf, false, kNoError, kWhole },
        Answer {
            "a write that a signal interrupts", Call::WriteFile, EINTR, false, kNoError, kWhole },
        Answer { "a write that takes nothing once", Call::WriteFile, kTakesNothing, false,
            "Disque plein", kAsItWas },
        Answer { "a write that never takes anything", Call::WriteFile, kTakesNothing, true,
            "Disque plein", kAsItWas },
        Answer { "a write that fails", Call::WriteFile, EIO, false, "Erreur E/S 5", kAsItWas }));

INSTANTIATE_TEST_SUITE_P(Interruptions, SystemAnswers,
    testing::Values(
        Answer { "the temporary's creation", Call::OpenFile, EINTR, false, kNoError, kWhole },
        Answer { "the change of its mode", Call::ChangeMode, EINTR, false, kNoError, kWhole },
        Answer { "its sync", Call::SyncFile, EINTR, false, kNoError, kWhole },
        Answer { "the folder's opening", Call::OpenFolder, EINTR, false, kNoError, kWhole },
        Answer { "the folder's sync", Call::SyncFolder, EINTR, false, kNoError, kWhole },
        Answer { "the last close", Call::CloseFile, EINTR, false, kNoError, kWhole }));

INSTANTIATE_TEST_SUITE_P(Syncs, SystemAnswers,
    testing::Values(Answer { "a folder the file system cannot sync", Call::SyncFolder, EINVAL, true,
                        kNoError, kWhole },
        Answer {
            "a folder that may not be read", Call::OpenFolder, EACCES, true, kNoError, kWhole },
        Answer { "a folder with no descriptor left to open it", Call::OpenFolder, EMFILE, true,
            "Trop de fichiers ouverts", kWhole },
        Answer { "a folder whose sync fails", Call::SyncFolder, EIO, true, "Erreur E/S 5", kWhole },
        Answer { "a file the file system cannot sync", Call::SyncFile, EINVAL, true,
            "Erreur E/S 22", kAsItWas },
        Answer { "a last close that fails", Call::CloseFile, EIO, true, "Erreur E/S 5", kWhole }));

using ForbiddenFolder = InWorkingDirectory;

// A real folder of mode 0333: its user may enter it and write in it, not read it, so it
// cannot be opened to be synced. Root reads any folder: the case plays as nobody.
TEST_F(ForbiddenFolder, AFolderThatMayNotBeReadTakesBothPicturesWithoutAnError)
{
    using test_support::kNobody;
    if (geteuid() == 0) {
        ASSERT_EQ(chown(".", kNobody, kNobody), 0);
    }
    ASSERT_EQ(chmod(".", 0333), 0);
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(100);
        if (::opendir(".") != nullptr)
            _exit(101); // the folder may be read after all: the case would test nothing
        UnpackPosition position;
        const auto carried = [] { return CarriedPictures { kGifText, kGifText }; };
        const std::string error
            = ErrorMessageOf([&] { WritePicturesIfMissing(carried, position); });
        _exit(error == "(no error)" ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(chmod(".", 0755), 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: an error was raised; 100: could not become nobody; "
                                         "101: the folder could be read";
    EXPECT_EQ(Read(kTargetPictureFile), "GIF");
    EXPECT_EQ(Read(kBannerPictureFile), "GIF");
    EXPECT_EQ(Entries(), (std::vector<std::string> { kBannerPictureFile, kTargetPictureFile }));
}

} // namespace
} // namespace zibrac
