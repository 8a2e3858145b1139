// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace zibrac {

// The hidden temporary files through which pictures are written sit beside the file they
// will replace, named ".<name>.<process>-<unique>.tmp": the writer's process number in
// decimal as the system gives it (no leading zero), and a unique part of exactly 16
// lower-case hexadecimal digits. The writer that makes them and the hunt for those a
// killed game left behind both read this one naming, and a name that differs from it in
// anything is not one of them.

// A temporary name for the named file that no other game picks at the same moment; each
// attempt gives another.
std::string TemporaryNameFor(const std::string& name, unsigned attempt);

// Removes the temporaries that a game no longer running left beside the named file. Only
// what can be nothing but the game's own litter goes: a plain file of exactly the naming
// above, of the user's own, with no other name (link) elsewhere, once its writer has
// ended; one still running, or another user's (whom the game may not ask), may still be
// writing. Nothing is reported.
void RemoveStaleTemporaries(const std::string& name);

} // namespace zibrac
