#include "core/pictures/temporary_cleanup.h"
#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    zibrac::InstallTemporaryFileCleanup();
    QApplication qtApplication(argc, argv);
    TApplication application;
    StartGame(application);
    return application.Run();
}
