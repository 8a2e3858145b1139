// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// Before anything else, and without a window system: when the command line asks for the
// help (-h, --help, --help-all) or the version (-v, --version), prints it on standard output
// and gives the program's exit code, 0 unless the text could not be written; the first of
// them asked for answers. Any other command line starts the game, so gives nothing.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv);

// Once Qt has taken its own options (-platform, -display, -style...) out of the command
// line: whatever is left of it, the game ignores and says so, in one line on standard error.
void ReportIgnoredArguments();
