// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/picture_files.h"

#include "core/base/errors.h"
#include "core/pictures/bounded_read.h"
#include "core/pictures/file_descriptor.h"
#include "core/pictures/file_system_calls.h"
#include "core/pictures/gif_structure.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace zibrac {
namespace {

// Opens a picture file to read it, without waiting (a pipe with no writer never blocks),
// and judges it by what was opened, never by the name: only a regular file is read.
int OpenPictureFile(const std::string& name, struct stat& status)
{
    const int opened = RetriedWhileInterrupted([&] {
        return FileCalls().Open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    });
    if (opened < 0)
        RaiseFileError(errno);
    FileDescriptor file(opened);
    if (FileCalls().Fstat(file.Get(), &status) != 0)
        RaiseFileError(errno);
    if (S_ISDIR(status.st_mode))
        RaiseFileError(EISDIR);
    if (!S_ISREG(status.st_mode))
        RaiseNotAPlainFile();
    return file.Release();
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
    const FileDescriptor file(OpenPictureFile(name, status));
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
        const FileDescriptor file(OpenPictureFile(name, status));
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

} // namespace zibrac
