// SPDX-License-Identifier: GPL-3.0-or-later
// The signals that end the game take its temporary file with them, but a signal that
// whoever started the game ignored (nohup ignores the hang-up, a shell's background job
// the interrupt) stays ignored: the game is not ended by it, and the other signals still
// take the temporary away.
#include "core/pictures/file_system_calls.h"
#include "core/pictures/picture_unpacking.h"
#include "core/pictures/temporary_cleanup.h"
#include "support/error_message.h"
#include "working_directory.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zibrac {
namespace {

struct Inherited {
    const char* what;
    int ignored; // ignored by whoever started the game
    int ending; // the signal that then ends it
};

void PrintTo(const Inherited& inherited, std::ostream* out)
{
    *out << inherited.what;
}

Inherited inherited;

class IgnoredSignals : public InWorkingDirectory, public testing::WithParamInterface<Inherited> { };

// Both signals arrive in the middle of a picture's write, the ignored one first.
TEST_P(IgnoredSignals, StayIgnoredWhileTheOthersStillTakeTheTemporaryAway)
{
    inherited = GetParam();
    const pid_t child = fork();
    if (child == 0) {
        ::signal(inherited.ignored, SIG_IGN);
        InstallTemporaryFileCleanup();
        FileSystemCalls signalled = SystemFileCalls();
        signalled.Write = [](int, const void*, size_t) -> ssize_t {
            ::raise(inherited.ignored);
            ::raise(inherited.ending);
            errno = EIO;
            return -1;
        };
        ReplaceFileCalls(signalled);
        UnpackPosition position { 1, 1 };
        test_support::ErrorMessageOf(
            [&] { UnpackToFile(CarriedText("474\n946\n"), "picture.gif", position); });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game outlived both signals: status " << status;
    EXPECT_EQ(WTERMSIG(status), inherited.ending)
        << "ended by signal " << WTERMSIG(status) << " instead";
    EXPECT_TRUE(Entries().empty()) << "the temporary stayed: " << Entries().front();
}

INSTANTIATE_TEST_SUITE_P(AtTheStart, IgnoredSignals,
    testing::Values(Inherited { "nohup's hang-up, then a termination", SIGHUP, SIGTERM },
        Inherited { "a background job's interrupt, then a termination", SIGINT, SIGTERM },
        Inherited { "an ignored termination, then an interrupt", SIGTERM, SIGINT }));

} // namespace
} // namespace zibrac
