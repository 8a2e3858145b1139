// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/file_system_calls.h"

#include <utility>

namespace zibrac {

// An open file descriptor, closed through the file calls in use when it goes, so that a
// failure raised halfway through reading or writing never leaks it.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor)
        : descriptor_(descriptor)
    { }
    ~FileDescriptor()
    {
        if (descriptor_ >= 0)
            FileCalls().Close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return descriptor_; }

    // Hands the descriptor on, to be closed by whoever takes it.
    int Release() { return std::exchange(descriptor_, -1); }

private:
    int descriptor_;
};

} // namespace zibrac
