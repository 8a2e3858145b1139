// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pictures as committed: their carriers' text and the bytes it stands for, decoded
// plainly here, independently of the game's own unpacking.
#include "support/hex_digits.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::string CommittedCarrier(const std::string& name)
{
    std::ifstream file(std::string(ZIBRAC_PICTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<uint8_t> CommittedPicture(const std::string& carrierName)
{
    return test_support::HexBytes(CommittedCarrier(carrierName));
}
