// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/hex_unpacker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zibrac {

// A file written whole or not at all: its bytes go to a temporary file beside it, which a
// rename puts in place once they are on disk, so that a failure leaves the old file, or
// none, and never a partial one. File errors raise the system's text for their cause.
class AtomicFileSink : public ByteSink {
public:
    // Refuses a file the user may not write, as opening it to write would ("Accès au
    // fichier refusé"), and creates the temporary file, which takes the replaced file's
    // permission bits.
    explicit AtomicFileSink(std::string name);
    ~AtomicFileSink() override;
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    void WriteByteAt(int64_t offset, uint8_t value) override;

    // Writes the bytes out and puts the file in place under its name: a link standing
    // there is replaced, never followed. A name that then holds other than these bytes is
    // reported ("Fichier remplacé pendant l'écriture").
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
