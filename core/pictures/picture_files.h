// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zibrac {

// The largest picture file the game reads: far above its own pictures (36625 bytes at
// most), far below what would exhaust it.
inline constexpr size_t kMaximumPictureFileBytes = 8u << 20;

// Whether a plain file of this name exists (following a link to it); a directory of that
// name, or a dangling link, counts as absent.
bool PlainFileExists(const std::string& name);

// The whole content of a picture file. The file is opened without waiting (a pipe with no
// writer never blocks) and judged by what was opened, never by the name: only a regular
// file of at most kMaximumPictureFileBytes is read. A failure raises the system's text for
// its cause, "Pas un fichier ordinaire" or "Fichier trop volumineux".
std::vector<uint8_t> ReadWholeFile(const std::string& name);

// Whether the named file is a picture to keep: a whole GIF, whoever put it there. A file
// too large to read whole is judged by what the game reads of it (its first
// kMaximumPictureFileBytes): a GIF sound that far is kept, and showing it gives the box
// "Fichier trop volumineux". Anything else (missing, empty, cut short, damaged, no plain
// file) is not.
bool PictureFileIsKept(const std::string& name);

} // namespace zibrac
