#pragma once

// Reading a hex carrier the plain way, apart from the game's own unpacking, so that a fault
// there cannot hide one here.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zibrac::testing {

std::string FileText(const std::filesystem::path& path);

// The lines of an LF-ended text, without their LFs; an unterminated tail counts as a line.
std::vector<std::string> LinesOf(std::string_view text);

// The carrier's lines joined and read two hex digits to a byte, high nibble first. Throws
// std::runtime_error on anything but hex digits or on an odd count.
std::vector<std::uint8_t> CarriedBytes(std::string_view carrierText);

} // namespace zibrac::testing
