// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/file_system_calls.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zibrac {
namespace {

int SystemOpen(const char* name, int flags, mode_t mode)
{
    return ::open(name, flags, mode);
}

// Whether the user may write the file, as the effective user: root may write anything.
int SystemAccessToWrite(const char* name)
{
    return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS);
}

const FileSystemCalls kSystemCalls {
    SystemOpen,
    ::write,
    ::read,
    ::fsync,
    ::fchmod,
    ::fstat,
    ::lstat,
    SystemAccessToWrite,
    ::rename,
    ::unlink,
    ::close,
    ::kill,
};

FileSystemCalls inUse = kSystemCalls;

} // namespace

const FileSystemCalls& FileCalls()
{
    return inUse;
}

const FileSystemCalls& SystemFileCalls()
{
    return kSystemCalls;
}

FileSystemCalls ReplaceFileCalls(const FileSystemCalls& calls)
{
    const FileSystemCalls previous = inUse;
    inUse = calls;
    return previous;
}

} // namespace zibrac
