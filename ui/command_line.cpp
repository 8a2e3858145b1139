// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include "game_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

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
    return "Usage: zibrac [options]\n"
           "Jeu de Zibrac, a target-shooting game in French. Started without an option, it\n"
           "opens its window and writes its two pictures, balgreen.gif and Animation1.gif,\n"
           "into the folder it is started in.\n"
           "\n"
           "Options:\n"
           "  -h, --help, --help-all  print this help and exit\n"
           "  -v, --version           print the version and exit\n"
           "\n"
           "Qt's own options, such as -platform wayland, -display :1 or -style fusion,\n"
           "choose how the window is shown; the game ignores any other argument.\n"
           "The manual page, man zibrac, tells how to play.\n";
}

QStringList ArgumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// A text that did not reach its reader, a full disk or a closed pipe, is a failure.
int Print(const std::string& text)
{
    // A closed pipe fails the write, rather than ending the program by its signal.
    std::signal(SIGPIPE, SIG_IGN);
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    return std::fflush(stdout) == 0 && written ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

std::optional<int> AnswerHelpOrVersion(int argc, char** argv)
{
    QCommandLineParser parser;
    // Qt's own options are words after one dash (-platform, -reverse, -stylesheet), never
    // short options run together, which would read -reverse as -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption(); // with --help-all
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's options are unknown to this parser, and keep it from none of the known ones.
    parser.parse(ArgumentsOf(argc, argv));
    for (const QString& name : parser.optionNames()) {
        if (version.names().contains(name))
            return Print(VersionText());
        if (help.names().contains(name) || name == QLatin1String("help-all"))
            return Print(HelpText());
    }
    return std::nullopt;
}

void ReportIgnoredArguments()
{
    const QStringList left = QCoreApplication::arguments().mid(1);
    if (left.isEmpty())
        return;
    // In French, as the game's other words on standard error: « a », « b » et « c ».
    QStringList quoted;
    for (const QString& argument : left)
        quoted.append(QStringLiteral("« %1 »").arg(argument));
    const QString last = quoted.takeLast();
    const QString named = quoted.isEmpty()
        ? last
        : quoted.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
    const QString line = left.size() == 1
        ? QStringLiteral("Jeu de Zibrac : l'argument %1 est ignoré.\n").arg(named)
        : QStringLiteral("Jeu de Zibrac : les arguments %1 sont ignorés.\n").arg(named);
    std::fputs(line.toLocal8Bit().constData(), stderr);
}
