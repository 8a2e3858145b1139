#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    TApplication application;
    StartGame(application);
    return application.Run();
}
