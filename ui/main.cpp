// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/temporary_cleanup.h"
#include "ui/command_line.h"
#include "ui/platform/window_system.h"
#include "ui/startup.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt says so when the system refuses it a thread, and then waits for ever for the thread
// that never started: its X11 event reader, or its D-Bus connection. A limit on the
// user's processes (ulimit -u) does that.
void EndOnARefusedThread(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    qtHandler(type, context, message);
    if (!message.startsWith(QLatin1String("QThread::start: Thread creation error")))
        return;
    std::fputs("Jeu de Zibrac : le système refuse de créer un fil d'exécution (limite du nombre "
               "de processus atteinte ?) ; le jeu s'arrête.\n",
        stderr);
    // At once, without the exit's clean-up: Qt is halfway through a start it cannot finish.
    // No picture is being written while Qt starts its threads.
    _exit(EXIT_FAILURE);
}

// Ends the game with a message, instead of a silent hang, if the system refuses a thread.
void EndIfTheSystemRefusesAThread()
{
    qtHandler = qInstallMessageHandler(EndOnARefusedThread);
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = AnswerHelpOrVersion(argc, argv))
        return *answered;
    if (const std::optional<int> refused = RefuseTooFewFileDescriptors())
        return *refused;
    EndIfTheSystemRefusesAThread();
    zibrac::InstallTemporaryFileCleanup();
    PreferX11InWaylandSessions(argc, argv);
    return PlayTheGame(argc, argv, StartGame);
}
