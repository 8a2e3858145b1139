// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a hex carrier the plain way, apart from the game's own unpacking, so that a fault
// there cannot hide one here.

#include "support/hex_digits.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

std::string FileText(const std::filesystem::path& path);

// The lines of an LF-ended text, without their LFs; an unterminated tail counts as a line.
std::vector<std::string> LinesOf(std::string_view text);

// The carrier's lines joined and read two hex digits to a byte, high nibble first.
using test_support::HexBytes;

} // namespace test_support
