#include "core/pictures/picture_files.h"

#include "core/base/errors.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zibrac {
namespace {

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

// A hidden name beside the target that no other run picks at the same moment.
std::string TemporaryNameFor(const std::string& name, unsigned attempt)
{
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return DirectoryPrefix(name) + "." + BaseName(name) + "." + std::to_string(getpid()) + "-"
        + std::to_string(static_cast<unsigned long long>(ticks) + attempt) + ".tmp";
}

void WriteAll(int descriptor, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            RaiseFileError(errno);
        }
        done += static_cast<size_t>(written);
    }
}

} // namespace

bool PlainFileExists(const std::string& name)
{
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::vector<uint8_t> ReadWholeFile(const std::string& name)
{
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        RaiseFileError(errno);
    std::vector<uint8_t> bytes;
    uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            ::close(descriptor);
            RaiseFileError(error);
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    ::close(descriptor);
    return bytes;
}

AtomicFileSink::AtomicFileSink(std::string name)
    : name_(std::move(name))
{
    constexpr unsigned kAttempts = 16;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        temporaryName_ = TemporaryNameFor(name_, attempt);
        // O_EXCL never opens an existing file, nor follows a link planted under the name.
        descriptor_ = ::open(temporaryName_.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ >= 0)
            return;
        if (errno != EEXIST)
            RaiseFileError(errno);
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
    if (::fsync(descriptor_) != 0)
        RaiseFileError(errno);
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0)
        RaiseFileError(errno);
    // rename() replaces the directory entry itself: a link of that name is not followed.
    if (::rename(temporaryName_.c_str(), name_.c_str()) != 0)
        RaiseFileError(errno);
    temporaryName_.clear();
}

void AtomicFileSink::Discard() noexcept
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    if (!temporaryName_.empty())
        ::unlink(temporaryName_.c_str());
    temporaryName_.clear();
}

} // namespace zibrac
