// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ends_with_the_test.h"

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace test_support {

void EndWithTheTest(pid_t test)
{
    // The signal comes when the thread that started the child ends: the tests start their
    // children from their main thread, which lasts as long as the test. A test gone before
    // the signal was set has left the child to another parent.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test)
        ::_exit(127);
}

} // namespace test_support
