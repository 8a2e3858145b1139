// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/rewards/reward_forms.h"

#include <QGuiApplication>

void StartGame(TApplication& application)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    // Ties the windows to the desktop's menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.zibrac.jeudezibrac"));
    application.SetTitle(QStringLiteral("Jeu de Zibrac"));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
}
