// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include "core/pictures/temporary_cleanup.h"
#include "game_version.h"
#include "ui/command_line.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/platform/qt_translations.h"
#include "ui/rewards/reward_forms.h"

#include <QApplication>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <new>
#include <unistd.h>

// Creates the game's opening windows, and separately answers the two options that print text
// instead of playing. The option check needs only the arguments and standard output, so it can run
// before an application object exists, while StartGame is handed one and fills the global form
// references through it. Both take the version from the same constant, so the printed number and
// Qt's agree.
void StartGame(TApplication& application)
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(zibrac::kGameVersion));
    // Ties the windows to the desktop's menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.zibrac.jeudezibrac"));
    application.SetTitle(QStringLiteral("Jeu de Zibrac"));
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    // Form3 is passed over, so its reference stays null; OpenRewardLevel copes, as deleting a null
    // pointer does nothing.
    application.CreateForm(Form4);
    application.CreateForm(Form5);
    application.CreateForm(Form6);
}

namespace {

// Besides the standard three: the X server's connection, the event loop's wake-ups, and the
// font configuration's files, read one inside another. With only the standard three open, a
// limit of 9 open files starts the game and plays; at 8 the banner is lost, at 7 the fonts'
// configuration, at 6 and 5 the event loop's library (GLib) aborts, at 4 Qt's platform
// cannot be loaded. A session bus takes one more: at 9 the game then starts with its error
// box for the banner, and plays on.
constexpr int kDescriptorsTheStartTakes = 6;

bool DescriptorsCanBeHad()
{
    std::array<int, kDescriptorsTheStartTakes> had {};
    int count = 0;
    for (; count < kDescriptorsTheStartTakes; ++count) {
        had[count] = ::open("/", O_PATH | O_CLOEXEC);
        if (had[count] < 0)
            break;
    }
    for (int i = 0; i < count; ++i)
        ::close(had[i]);
    return count == kDescriptorsTheStartTakes;
}

std::terminate_handler defaultTermination = nullptr;

// Memory that runs out outside every handler (each handler shows its own error box) reaches
// std::terminate, wherever it ran out: while the windows are built, in the event loop, in
// a thread of Qt's own (its D-Bus connection's, as it logs a warning), or in a function that
// may not throw. The game ends there at once, as it stands: Qt and the windows were left
// halfway through what they were doing, and taking them down could crash or wait for ever.
// Nothing was unwound, so the temporary of a picture being written goes here. Any other
// exception ends the game as it always did.
void EndIfMemoryRanOut()
{
    if (const std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            zibrac::RemoveTemporaryFile();
            std::fputs("Jeu de Zibrac : la mémoire manque (limite de l'espace d'adressage "
                       "atteinte ?) ; le jeu s'arrête.\n",
                stderr);
            _exit(EXIT_FAILURE);
        } catch (...) { }
    }
    if (defaultTermination)
        defaultTermination();
    std::abort();
}

// Nothing could ever be shown, nor played: rather than run unseen and write its pictures,
// the game says so.
int SayThereIsNoScreen()
{
    std::fputs("Jeu de Zibrac : aucun écran où montrer le jeu ; le jeu s'arrête.\n", stderr);
    return EXIT_FAILURE;
}

} // namespace

std::optional<int> RefuseTooFewFileDescriptors()
{
    if (DescriptorsCanBeHad())
        return std::nullopt;
    std::fputs("Jeu de Zibrac : la limite du nombre de fichiers ouverts (ulimit -n) est trop "
               "basse ; le jeu s'arrête.\n",
        stderr);
    return EXIT_FAILURE;
}

int PlayTheGame(int& argc, char** argv, void (*start)(TApplication&))
{
    defaultTermination = std::set_terminate(EndIfMemoryRanOut);
    QApplication qtApplication(argc, argv);
    if (!QGuiApplication::primaryScreen())
        return SayThereIsNoScreen();
    ReportIgnoredArguments();
    LoadQtFrenchTexts(QtTranslationsFolder());
    TApplication application;
    start(application);
    return application.Run();
}
