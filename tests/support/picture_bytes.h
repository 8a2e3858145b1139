// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes of one committed reward picture (resources/pictures/<fileName>).
std::vector<uint8_t> ReadPictureBytes(const std::string& fileName);
