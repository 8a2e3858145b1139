#pragma once

#include "core/pictures/hex_unpacker.h"

#include <string>
#include <vector>

namespace zibrac {

// Whether a plain file of this name exists (following a link to it); a directory of that
// name, or a dangling link, counts as absent.
bool PlainFileExists(const std::string& name);

// The whole content of a file; a failure raises the system's text for its cause.
std::vector<uint8_t> ReadWholeFile(const std::string& name);

// A file that is written whole or not at all. Its bytes go to a temporary file in the same
// directory, which replaces the named file only once every byte is on disk. A failure
// leaves the old file, or none, and never a partial one; a symbolic link standing under the
// name is replaced itself and whatever it points at is left alone. File errors raise the
// system's text for their cause.
class AtomicFileSink : public ByteSink {
public:
    // Creates the temporary file.
    explicit AtomicFileSink(std::string name);
    ~AtomicFileSink() override;
    AtomicFileSink(const AtomicFileSink&) = delete;
    AtomicFileSink& operator=(const AtomicFileSink&) = delete;

    void WriteByteAt(int64_t offset, uint8_t value) override;

    // Writes the bytes out and puts the file in place under its name.
    void Commit();

private:
    void Discard() noexcept;

    std::string name_;
    std::string temporaryName_;
    int descriptor_ = -1;
    std::vector<uint8_t> bytes_;
};

} // namespace zibrac
