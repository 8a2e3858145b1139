// SPDX-License-Identifier: GPL-3.0-or-later
// The game, started as its own program starts it, up to the first painting of its main
// window (in the working directory it is started in).
#include "startup_probe.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QApplication qtApplication(argc, argv);
    TApplication application;
    StartGame(application);
    FirstPaintReporter reporter(argv[1]);
    Form1->installEventFilter(&reporter);
    return application.Run();
}
