// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/temporary_cleanup.h"
#include "ui/platform/application.h"
#include "ui/platform/window_system.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = AnswerVersionOrHelp(argc, argv))
        return *answered;
    zibrac::InstallTemporaryFileCleanup();
    PreferX11InWaylandSessions(argc, argv);
    QApplication qtApplication(argc, argv);
    TApplication application;
    StartGame(application);
    return application.Run();
}
