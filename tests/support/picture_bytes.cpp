// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/picture_bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

// Joins the name to ZIBRAC_PICTURES_DIR and copies the whole file in binary mode; one that cannot
// be opened throws, an empty one gives an empty vector.
std::vector<uint8_t> ReadPictureBytes(const std::string& fileName)
{
    const std::string path = std::string(ZIBRAC_PICTURES_DIR) + "/" + fileName;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}
