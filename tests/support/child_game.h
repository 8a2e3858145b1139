// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the cases whose point is how the game's process ends: the test program is also the
// game, started again with a flag of the case's own, and the test reads what it printed and
// how it ended.
#include "support/box_answerer.h"
#include "ui/platform/application.h"

#include <QApplication>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A case run in a process of its own: the flag that starts it, the arguments it takes after
// the flag, and what it runs, whose result is the process's exit code.
struct ChildCase {
    const char* flag;
    int arguments;
    int (*run)(int& argc, char** argv);
};

// Starts this test program again as the case's child, with the case's arguments; the child
// ends with the test, should the test be killed.
void StartChild(QProcess& process, const ChildCase& child, const QStringList& arguments);

// Waits for the child to end, for at most the seconds given: well inside the test's own
// time limit, so that a child that never ends fails its case saying what the test waited
// for, instead of running into the limit. A child still running then is killed. Gives back
// what went wrong, with what the child wrote, or nothing when it ended in time.
QString ChildEndedWithin(QProcess& process, int seconds, const QString& waitedFor);

// The test program's entry: started as the case's child it runs the case, otherwise the
// Qt Test class.
template <class Test> int RunTestOrChild(int argc, char** argv, const ChildCase& child)
{
    if (argc == child.arguments + 2 && qstrcmp(argv[1], child.flag) == 0)
        return child.run(argc, argv);
    QApplication application(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

// The game inside a child: the Qt application, the platform's warnings quietened, the
// working directory entered (a fresh one of the child's own unless one is given), and a
// player who answers the message boxes. Start then starts the game as the program does.
class ChildGame {
public:
    ChildGame(int& argc, char** argv, const QString& directory = QString());

    // Whether the working directory could be entered; a child that could not ends there.
    bool EnteredDirectory() const { return entered_; }
    void Start();

    TApplication& Application() { return *application_; }
    BoxAnswerer& Boxes() { return *boxes_; }

private:
    QApplication qtApplication_;
    std::unique_ptr<QTemporaryDir> ownDirectory_;
    bool entered_ = false;
    std::unique_ptr<BoxAnswerer> boxes_;
    std::unique_ptr<TApplication> application_;
};
