// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/hex_unpacker.h"

#include <cstddef>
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

// Removes the hidden temporary files that a game no longer running left beside the named
// file (it was killed while writing it). Only plain files of the game's own naming are
// removed, and only when their writer has ended: one still running, or one the game may
// not ask about (another user's), may still be writing. Nothing is reported.
void RemoveStaleTemporaries(const std::string& name);

// A file that is written whole or not at all. Its bytes go to a temporary file in the same
// directory, which replaces the named file only once every byte is on disk, and the
// directory is synced after. A file that the user may not write is not replaced
// ("Accès au fichier refusé"); a replaced file keeps its permission bits. A failure leaves
// the old file, or none, and never a partial one; a symbolic link standing under the name
// is replaced itself and whatever it points at is left alone, and a name that does not
// hold the file written once it is in place is reported. File errors raise the system's
// text for their cause.
class AtomicFileSink : public ByteSink {
public:
    // Checks that the named file may be replaced and creates the temporary file.
    explicit AtomicFileSink(std::string name);
    ~AtomicFileSink() override;
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    void WriteByteAt(int64_t offset, uint8_t value) override;

    // Writes the bytes out and puts the file in place under its name.
    void Commit();

private:
    void CreateTemporary();
    void CheckNameHoldsTheFileWritten();
    void Discard() noexcept;

    std::string name_;
    std::string temporaryName_;
    int descriptor_ = -1;
    std::vector<uint8_t> bytes_;
};

} // namespace zibrac
