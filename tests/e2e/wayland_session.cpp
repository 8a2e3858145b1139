// SPDX-License-Identifier: GPL-3.0-or-later
// The game started as the program starts it, in a Wayland session, with the first level's
// reward window fading in and out before the main window closes. Prints the window system
// the game chose and what it wrote to the terminal:
//   PLATFORM=xcb MESSAGES=0 OPACITY_MESSAGES=0
// The arguments are the program's own (for example -platform wayland).
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/platform/window_system.h"
#include "ui/rewards/reward_forms.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

int messages = 0;
int opacityMessages = 0;

void CountMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    ++messages;
    if (text.contains(QLatin1String("opacity"), Qt::CaseInsensitive))
        ++opacityMessages;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

constexpr int kLookAtThePictureMs = 300;

} // namespace

int main(int argc, char* argv[])
{
    PreferX11InWaylandSessions(argc, argv);
    qInstallMessageHandler(CountMessage);
    QApplication qtApplication(argc, argv);
    QTemporaryDir directory;
    if (!directory.isValid() || !QDir::setCurrent(directory.path()))
        return 2;
    int status = 0;
    {
        TApplication application;
        StartGame(application);
        QTimer::singleShot(0, [] {
            Form2->Open();
            QTimer::singleShot(kLookAtThePictureMs, [] {
                Form2->close();
                QTimer::singleShot(0, [] { Form1->close(); });
            });
        });
        status = application.Run();
    }
    std::printf("PLATFORM=%s MESSAGES=%d OPACITY_MESSAGES=%d\n",
        qPrintable(QGuiApplication::platformName()), messages, opacityMessages);
    return status;
}
