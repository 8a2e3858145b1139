// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/bounded_read.h"

#include "core/base/errors.h"
#include "core/pictures/file_system_calls.h"

#include <algorithm>
#include <cerrno>

namespace zibrac {
namespace {

// One read into the buffer past what it holds, made again when a signal interrupts it;
// 0 at the end of the file.
size_t ReadOnce(int descriptor, std::vector<uint8_t>& bytes, size_t done)
{
    for (;;) {
        const ssize_t count
            = FileCalls().Read(descriptor, bytes.data() + done, bytes.size() - done);
        if (count >= 0)
            return static_cast<size_t>(count);
        if (errno != EINTR)
            RaiseFileError(errno);
    }
}

} // namespace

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
        const size_t count = ReadOnce(descriptor, bytes, done);
        if (count == 0)
            break;
        done += count;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace zibrac
