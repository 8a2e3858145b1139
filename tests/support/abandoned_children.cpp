// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a test that starts children the two ways the tests do, then waits to be
// killed: a copy of itself as a ChildGame case would run (StartChild) and a program run to
// its end (RunProgram). It prints "ready" once both run; check_nothing_left.sh kills it
// outright and looks for its children.
#include "support/child_game.h"
#include "support/scratch_directory.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>
#include <unistd.h>

namespace {

int WaitToBeKilled(int&, char**)
{
    pause();
    return 0;
}

const ChildCase kWaitToBeKilled { "--wait-to-be-killed", 0, WaitToBeKilled };

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && qstrcmp(argv[1], kWaitToBeKilled.flag) == 0)
        return kWaitToBeKilled.run(argc, argv);
    QCoreApplication application(argc, argv);
    QProcess child;
    StartChild(child, kWaitToBeKilled, {});
    if (!child.waitForStarted(10000))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    // From the main thread, as the tests run their programs: it waits for ever.
    return test_support::RunProgram("/bin/sleep", { "infinity" });
}
