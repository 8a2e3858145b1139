// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/atomic_file_sink.h"

#include "core/base/errors.h"
#include "core/pictures/bounded_read.h"
#include "core/pictures/file_descriptor.h"
#include "core/pictures/file_system_calls.h"
#include "core/pictures/path_parts.h"
#include "core/pictures/stale_temporaries.h"
#include "core/pictures/temporary_cleanup.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace zibrac {
namespace {

void WriteAll(int descriptor, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written
            = FileCalls().Write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            RaiseFileError(errno);
        }
        // Nothing taken of a request that was not empty, and no reason given: asking again
        // would get the same answer for ever. A file system that can take no more says so.
        if (written == 0)
            RaiseFileError(ENOSPC);
        done += static_cast<size_t>(written);
    }
}

// Makes the rename itself durable: the directory's entries reach the disk too. A folder
// that cannot be synced has nothing to sync that the game could help: one its user may
// enter and write but not read (mode 0333) cannot be opened for it, and some file systems
// cannot sync a folder at all (EINVAL). The picture is in place all the same.
void SyncDirectoryOf(const std::string& name)
{
    const int opened = RetriedWhileInterrupted([&] {
        return FileCalls().Open(DirectoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    });
    if (opened < 0 && errno == EACCES)
        return;
    if (opened < 0)
        RaiseFileError(errno);
    const FileDescriptor directory(opened);
    if (RetriedWhileInterrupted([&] { return FileCalls().Fsync(directory.Get()); }) != 0
        && errno != EINVAL)
        RaiseFileError(errno);
}

// Refuses to replace a file that the user may not write, as opening it to write would.
void CheckMayReplace(const std::string& name)
{
    if (FileCalls().AccessToWrite(name.c_str()) == 0)
        return;
    const int error = errno;
    if (error == EACCES || error == EPERM || error == EROFS)
        RaiseFileError(error);
}

// Whether a plain file, and no link, stands under the name with exactly these bytes.
bool HoldsExactly(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const int opened = RetriedWhileInterrupted([&] {
        return FileCalls().Open(
            name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    });
    if (opened < 0)
        return false;
    const FileDescriptor file(opened);
    struct stat status { };
    if (FileCalls().Fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    try {
        return ReadAtMost(file.Get(), status.st_size, bytes.size()) == bytes;
    } catch (const GameError&) {
        return false;
    }
}

} // namespace

AtomicFileSink::AtomicFileSink(std::string name)
    : name_(std::move(name))
{
    CheckMayReplace(name_);
    struct stat replaced { };
    const bool replacesAFile
        = FileCalls().Lstat(name_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    CreateTemporary();
    if (replacesAFile && RetriedWhileInterrupted([&] {
            return FileCalls().Fchmod(descriptor_, replaced.st_mode & 0777);
        }) != 0) {
        const int error = errno;
        Discard();
        RaiseFileError(error);
    }
}

void AtomicFileSink::CreateTemporary()
{
    constexpr unsigned kAttempts = 16;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        temporaryName_ = TemporaryNameFor(name_, attempt);
        // Noted before it exists, so that no signal can come between its creation and its
        // noting; removing a name that does not exist yet does no harm.
        NoteTemporaryFile(temporaryName_.c_str());
        // O_EXCL never opens an existing file, nor follows a link planted under the name.
        descriptor_ = RetriedWhileInterrupted([&] {
            return FileCalls().Open(
                temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
        if (descriptor_ >= 0)
            return;
        const int error = errno;
        ForgetTemporaryFile();
        temporaryName_.clear();
        if (error != EEXIST)
            RaiseFileError(error);
    }
    RaiseFileError(EEXIST);
}

AtomicFileSink::~AtomicFileSink()
{
    Discard();
}

void AtomicFileSink::WriteByteAt(int64_t offset, uint8_t value)
{
    if (offset < 0)
        RaiseFileError(EINVAL);
    const auto index = static_cast<size_t>(offset);
    if (index == bytes_.size()) { // the usual case: one byte after the other
        bytes_.push_back(value);
        return;
    }
    if (index > bytes_.size())
        bytes_.resize(index + 1);
    bytes_[index] = value;
}

void AtomicFileSink::Commit()
{
    WriteAll(descriptor_, bytes_);
    if (RetriedWhileInterrupted([&] { return FileCalls().Fsync(descriptor_); }) != 0)
        RaiseFileError(errno);
    // rename() replaces the directory entry itself: a link of that name is not followed.
    if (FileCalls().Rename(temporaryName_.c_str(), name_.c_str()) != 0)
        RaiseFileError(errno);
    ForgetTemporaryFile();
    temporaryName_.clear();
    CheckNameHoldsTheFileWritten();
    SyncDirectoryOf(name_);
    // A close that a signal interrupts has closed the file all the same, and its bytes are
    // on disk already.
    const int descriptor = std::exchange(descriptor_, -1);
    if (FileCalls().Close(descriptor) != 0 && errno != EINTR)
        RaiseFileError(errno);
}

// Something else may stand under the name after the rename: whatever whoever may write the
// folder put under the temporary name before it, or the picture of another game writing
// the same one at the same moment, renamed over ours since. A plain file of exactly the
// bytes written is the picture in place all the same.
void AtomicFileSink::CheckNameHoldsTheFileWritten()
{
    struct stat written { };
    struct stat named { };
    if (FileCalls().Fstat(descriptor_, &written) != 0
        || FileCalls().Lstat(name_.c_str(), &named) != 0)
        RaiseFileError(errno);
    if (written.st_dev == named.st_dev && written.st_ino == named.st_ino)
        return;
    if (!S_ISREG(named.st_mode) || !HoldsExactly(name_, bytes_))
        RaiseFileReplaced();
}

void AtomicFileSink::Discard() noexcept
{
    if (descriptor_ >= 0)
        FileCalls().Close(descriptor_);
    descriptor_ = -1;
    if (!temporaryName_.empty())
        FileCalls().Unlink(temporaryName_.c_str());
    ForgetTemporaryFile();
    temporaryName_.clear();
}

} // namespace zibrac
