/*
 * Sets the version and title before creating the forms, so code that runs during their creation
 * comes after both calls.
 */
#include "app/startup.h"

#include "app/application.h"
#include "app/main_window.h"
#include "rewards/reward_forms.h"

#include <QCoreApplication>

void StartGame(TApplication& application)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    application.SetTitle(QStringLiteral("Jeu de Zibrac"));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form4);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
}
