// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace zibrac {

// Makes the signals that end the game from outside (SIGTERM, SIGINT, SIGHUP) remove the
// temporary picture file being written, if any, before the game ends by them as it would
// have; and makes a file-size limit fail a write with an error instead of killing the game
// (SIGXFSZ is ignored, so the write reports EFBIG). Called once, at the program's start.
void InstallTemporaryFileCleanup();

// The temporary file now being written, for the signals to remove; its name must not be
// longer than a path may be. Forgotten again once it is renamed or removed.
void NoteTemporaryFile(const char* name);
void ForgetTemporaryFile();

// Removes the temporary file now being written, if any, as the signals do: for an end of
// the game that leaves no time for the write to be discarded. Safe inside a signal handler.
void RemoveTemporaryFile();

} // namespace zibrac
