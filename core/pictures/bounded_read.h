// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <vector>

namespace zibrac {

// Reads an open file to its end, or up to one byte more than the limit, whichever comes
// first, so that the caller tells a file over the limit by its size. The bound is on what
// is read, not on the size the file had when it was opened: a file may grow while it is
// read. A failed read raises the system's text for its cause.
std::vector<uint8_t> ReadAtMost(int descriptor, off_t sizeWhenOpened, size_t limit);

} // namespace zibrac
