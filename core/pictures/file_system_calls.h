// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <sys/stat.h>
#include <sys/types.h>

namespace zibrac {

// The system calls through which the game writes and checks its picture files, and asks
// whether the game that left a temporary file is still running. The game uses the
// system's own; a fault-injection test puts in calls that fail on purpose, one after the
// other, to show that no failure leaves a picture broken for the next start.
struct FileSystemCalls {
    int (*Open)(const char* name, int flags, mode_t mode);
    ssize_t (*Write)(int descriptor, const void* bytes, size_t count);
    ssize_t (*Read)(int descriptor, void* bytes, size_t count);
    int (*Fsync)(int descriptor);
    int (*Fchmod)(int descriptor, mode_t mode);
    int (*Fstat)(int descriptor, struct stat* status);
    int (*Lstat)(const char* name, struct stat* status);
    int (*AccessToWrite)(const char* name);
    int (*Rename)(const char* from, const char* to);
    int (*Unlink)(const char* name);
    int (*Close)(int descriptor);
    int (*Kill)(pid_t process, int signalNumber); // signal 0 only asks whether it runs
};

// The calls in use.
const FileSystemCalls& FileCalls();

// The system's own calls.
const FileSystemCalls& SystemFileCalls();

// Puts other calls in use (tests only) and returns those that were.
FileSystemCalls ReplaceFileCalls(const FileSystemCalls& calls);

// Makes the call again for as long as a signal interrupts it (EINTR), which a file system
// on the network or in user space may answer to any call that waits for it, and gives
// back its last answer. Not for close(), which has closed the file whatever it answers.
template <class Call> auto RetriedWhileInterrupted(Call call)
{
    for (;;) {
        const auto answer = call();
        if (answer >= 0 || errno != EINTR)
            return answer;
    }
}

} // namespace zibrac
