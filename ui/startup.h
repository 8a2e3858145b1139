// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class TApplication;

// The start of the game, up to its event loop: the application's title, then the windows,
// in this order: the main window, which the first creation makes the main one, and the
// hidden reward windows of levels 1, 3, 4 and 5. Level 2's window is made when first opened.
void StartGame(TApplication& application);

// Before anything else: when an argument before any "--" asks for the version (--version)
// or the help (--help), prints it on standard output and gives the program's exit code, 0 unless
// the text could not be written. Any other command line starts the game, so gives nothing.
std::optional<int> AnswerVersionOrHelp(int argc, char** argv);
