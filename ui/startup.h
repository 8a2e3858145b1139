// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

class TApplication;

// The start of the game, up to its event loop: the application's title, then the windows,
// in this order: the main window, which the first creation makes the main one, and the
// hidden reward windows of levels 1, 3, 4 and 5. Level 2's window is made when first opened.
void StartGame(TApplication& application);

// Before Qt starts: when the limit on open files leaves fewer descriptors than the start
// takes at once, says so in French on standard error and gives the exit code, 1, instead of
// letting Qt's event loop abort for want of one. Otherwise gives nothing.
std::optional<int> RefuseTooFewFileDescriptors();

// The game as the program runs it, from Qt's start to the end of the event loop, with its
// windows built by start (StartGame); returns the program's exit code. A platform without a
// screen, where nothing could be shown, ends it at once with a French message on standard
// error and exit code 1; so does memory that runs out outside every handler: while the
// windows are built, in the event loop, in another thread.
int PlayTheGame(int& argc, char** argv, void (*start)(TApplication&));
