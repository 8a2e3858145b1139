// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

namespace test_support {

// For a child the test starts, run in the child between its fork and its exec: the kernel
// kills the child as soon as the test ends, however it ends. A test stopped by its time
// limit is killed outright (CTest's SIGKILL, or Qt Test's abort of a hung function) and runs
// no clean-up of its own, and a child it left would go on playing for ever. A child whose
// test has already ended by then ends at once. The test is the process given, the child's
// parent.
void EndWithTheTest(pid_t test);

} // namespace test_support
