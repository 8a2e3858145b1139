/*
 * Sets up the game and runs it; QApplication must precede any widget.
 */
#include "app/application.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    TApplication application;
    StartGame(application);
    return application.Run();
}
