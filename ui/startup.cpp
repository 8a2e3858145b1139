// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include "game_version.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/application.h"
#include "ui/rewards/reward_forms.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <string>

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

std::string VersionText()
{
    return std::string("zibrac (Jeu de Zibrac) ") + zibrac::kGameVersion + "\n"
        + zibrac::kGameCopyright + "\n"
        + "Free software under the GNU General Public License, version 3 or any later\n"
          "version; it comes with no warranty.\n";
}

std::string HelpText()
{
    return "Usage: zibrac [--help | --version]\n"
           "Jeu de Zibrac, a target-shooting game in French. Started without an option, it\n"
           "opens its window and writes its two pictures, balgreen.gif and Animation1.gif,\n"
           "into the folder it is started in.\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "\n"
           "Qt's own options, such as -platform wayland, choose how the window is shown.\n"
           "The manual page, man zibrac, tells how to play.\n";
}

} // namespace

std::optional<int> AnswerVersionOrHelp(int argc, char** argv)
{
    // After "--" nothing is an option.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        // Whole arguments are compared and the first match wins: "--help --version" prints the
        // help, and "-platform wayland --help" skips two arguments first.
        const bool version = std::strcmp(argv[i], "--version") == 0;
        if (!version && std::strcmp(argv[i], "--help") != 0)
            continue;
        const std::string text = version ? VersionText() : HelpText();
        // A text that did not reach its reader, a full disk or a closed pipe, is a failure.
        const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
        // The flush comes first so that it runs even after a short write; buffered text can still
        // fail here.
        return std::fflush(stdout) == 0 && written ? 0 : 1;
    }
    // Empty differs from 0, which means the text was printed and the program should exit.
    return std::nullopt;
}
