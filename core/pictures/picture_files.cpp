// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/picture_files.h"

#include "core/base/errors.h"
#include "core/pictures/file_system_calls.h"
#include "core/pictures/gif_structure.h"
#include "core/pictures/temporary_cleanup.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zibrac {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

std::string DirectoryPrefix(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string BaseName(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A hidden name beside the target that no other run picks at the same moment:
// ".<name>.<process>-<ticks>.tmp".
std::string TemporaryNameFor(const std::string& name, unsigned attempt)
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return DirectoryPrefix(name) + "." + BaseName(name) + "." + std::to_string(getpid()) + "-"
        + std::to_string(static_cast<unsigned long long>(ticks) + attempt)
        + std::string(kTemporarySuffix);
}

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that wrote a temporary of the given file's naming, or 0 when the entry is
// not one.
pid_t WriterOfTemporary(std::string_view entry, const std::string& baseName)
{
    const std::string prefix = "." + baseName + ".";
    if (entry.size() <= prefix.size() + kTemporarySuffix.size()
        || entry.substr(0, prefix.size()) != prefix
        || entry.substr(entry.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return 0;
    std::string_view middle = entry.substr(prefix.size());
    middle.remove_suffix(kTemporarySuffix.size());
    const size_t dash = middle.find('-');
    if (dash == std::string_view::npos || !AllDigits(middle.substr(0, dash))
        || !AllDigits(middle.substr(dash + 1)) || dash > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dash))));
}

// Whether the process that wrote a temporary may still be writing it: it runs, or it may
// be another user's that runs. Our own earlier temporaries are stale: this game writes one
// file at a time.
bool StillWriting(pid_t writer)
{
    if (writer == getpid())
        return false;
    return FileCalls().Kill(writer, 0) == 0 || errno == EPERM;
}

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
        if (written == 0) // nothing taken and no reason given: no room left
            RaiseFileError(ENOSPC);
        done += static_cast<size_t>(written);
    }
}

// Makes the rename itself durable: the directory's entries reach the disk too.
void SyncDirectoryOf(const std::string& name)
{
    const std::string prefix = DirectoryPrefix(name);
    const std::string directory = prefix.empty() ? std::string(".") : prefix;
    const int descriptor
        = FileCalls().Open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (descriptor < 0)
        RaiseFileError(errno);
    const int synced = FileCalls().Fsync(descriptor);
    const int error = errno;
    FileCalls().Close(descriptor);
    // Some file systems cannot sync a directory; they have nothing to sync.
    if (synced != 0 && error != EINVAL)
        RaiseFileError(error);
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

class Descriptor {
public:
    explicit Descriptor(int descriptor)
        : descriptor_(descriptor)
    { }
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            FileCalls().Close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return descriptor_; }
    // Hands the descriptor on, to be closed by whoever takes it.
    int Release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

// Opens a picture file to read it, without waiting (a pipe with no writer never blocks),
// and judges it by what was opened, never by the name: only a regular file is read.
int OpenPictureFile(const std::string& name, struct stat& status)
{
    const int opened
        = FileCalls().Open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (opened < 0)
        RaiseFileError(errno);
    Descriptor file(opened);
    if (FileCalls().Fstat(file.Get(), &status) != 0)
        RaiseFileError(errno);
    if (S_ISDIR(status.st_mode))
        RaiseFileError(EISDIR);
    if (!S_ISREG(status.st_mode))
        RaiseNotAPlainFile();
    return file.Release();
}

// Reads to the end of the file, or up to one byte more than the limit, whichever comes
// first: the size may change while the file is read, so the bound is on what is read.
std::vector<uint8_t> ReadAtMost(int descriptor, off_t sizeWhenOpened, size_t limit)
{
    std::vector<uint8_t> bytes(std::min(static_cast<size_t>(sizeWhenOpened), limit) + 1);
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t count
            = FileCalls().Read(descriptor, bytes.data() + done, bytes.size() - done);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            RaiseFileError(errno);
        }
        done += static_cast<size_t>(count);
    }
    bytes.resize(done);
    return bytes;
}

// Whether a plain file, and no link, stands under the name with exactly these bytes.
bool HoldsExactly(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const int opened = FileCalls().Open(
        name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (opened < 0)
        return false;
    const Descriptor file(opened);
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

bool PlainFileExists(const std::string& name)
{
    struct stat status { };
    return ::stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<uint8_t> ReadWholeFile(const std::string& name)
{
    struct stat status { };
    const Descriptor file(OpenPictureFile(name, status));
    if (status.st_size > static_cast<off_t>(kMaximumPictureFileBytes))
        RaiseFileTooLarge();
    std::vector<uint8_t> bytes = ReadAtMost(file.Get(), status.st_size, kMaximumPictureFileBytes);
    if (bytes.size() > kMaximumPictureFileBytes)
        RaiseFileTooLarge();
    return bytes;
}

bool PictureFileIsKept(const std::string& name)
{
    try {
        struct stat status { };
        const Descriptor file(OpenPictureFile(name, status));
        const std::vector<uint8_t> bytes
            = ReadAtMost(file.Get(), status.st_size, kMaximumPictureFileBytes);
        if (bytes.size() <= kMaximumPictureFileBytes)
            return IsCompleteGif(bytes.data(), bytes.size());
        // Too large to read whole: judged by what the game reads of it. What lies beyond
        // may be anything after a whole picture, or more of a picture larger than the game
        // shows; either may be the user's.
        return CheckGifStream(bytes.data(), kMaximumPictureFileBytes) != GifStream::Damaged;
    } catch (const GameError&) {
        return false;
    }
}

void RemoveStaleTemporaries(const std::string& name)
{
    const std::string prefix = DirectoryPrefix(name);
    DIR* directory = ::opendir(prefix.empty() ? "." : prefix.c_str());
    if (!directory)
        return;
    const std::string baseName = BaseName(name);
    while (const dirent* entry = ::readdir(directory)) {
        const pid_t writer = WriterOfTemporary(entry->d_name, baseName);
        if (writer <= 0 || StillWriting(writer))
            continue;
        const std::string path = prefix + entry->d_name;
        struct stat status { };
        // Only plain files: a link of that name is somebody else's, and so is a folder.
        if (FileCalls().Lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            FileCalls().Unlink(path.c_str());
    }
    ::closedir(directory);
}

AtomicFileSink::AtomicFileSink(std::string name)
    : name_(std::move(name))
{
    CheckMayReplace(name_);
    struct stat replaced { };
    const bool replacesAFile
        = FileCalls().Lstat(name_.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
    CreateTemporary();
    if (replacesAFile && FileCalls().Fchmod(descriptor_, replaced.st_mode & 0777) != 0) {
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
        descriptor_ = FileCalls().Open(
            temporaryName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
    if (FileCalls().Fsync(descriptor_) != 0)
        RaiseFileError(errno);
    // rename() replaces the directory entry itself: a link of that name is not followed.
    if (FileCalls().Rename(temporaryName_.c_str(), name_.c_str()) != 0)
        RaiseFileError(errno);
    ForgetTemporaryFile();
    temporaryName_.clear();
    CheckNameHoldsTheFileWritten();
    SyncDirectoryOf(name_);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (FileCalls().Close(descriptor) != 0)
        RaiseFileError(errno);
}

// Whoever may write the folder could have put something else under the temporary name
// before the rename moved it into place. Another game writing the same picture at the same
// moment may also have renamed its own over the name since: a plain file of exactly the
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
