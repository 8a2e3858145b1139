// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/temporary_cleanup.h"

#include <climits>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <unistd.h>

namespace zibrac {
namespace {

// What the signal handler reads: only these two, and only unlink() and raise(), which are
// safe inside a handler.
char noted[PATH_MAX];
volatile sig_atomic_t hasNoted = 0;

void RemoveNotedAndEnd(int signalNumber)
{
    RemoveTemporaryFile();
    // The handler was reset on entry: once it returns, the signal ends the game as it
    // would have without it, with the same status for whoever waits on it.
    ::raise(signalNumber);
}

} // namespace

void InstallTemporaryFileCleanup()
{
    struct sigaction action { };
    action.sa_handler = RemoveNotedAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    const std::initializer_list<int> kEndingSignals { SIGTERM, SIGINT, SIGHUP };
    for (const int signalNumber : kEndingSignals)
        sigaddset(&action.sa_mask, signalNumber); // one cleanup at a time
    for (const int signalNumber : kEndingSignals) {
        struct sigaction previous { };
        ::sigaction(signalNumber, nullptr, &previous);
        // A signal ignored by whoever started the game (nohup) stays ignored.
        if (previous.sa_handler != SIG_IGN)
            ::sigaction(signalNumber, &action, nullptr);
    }
    ::signal(SIGXFSZ, SIG_IGN);
}

void NoteTemporaryFile(const char* name)
{
    hasNoted = 0;
    const size_t length = std::strlen(name);
    if (length >= sizeof noted)
        return;
    std::memcpy(noted, name, length + 1);
    hasNoted = 1;
}

void ForgetTemporaryFile()
{
    hasNoted = 0;
}

void RemoveTemporaryFile()
{
    if (hasNoted)
        ::unlink(noted);
}

} // namespace zibrac
