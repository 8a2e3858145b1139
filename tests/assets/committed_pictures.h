#pragma once

// The pictures as committed: their carriers' text and the bytes it stands for, decoded
// plainly here, independently of the game's own unpacking.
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

inline std::vector<uint8_t> PlainHexDecode(const std::string& lines)
{
    std::string digits;
    for (const char c : lines)
        if (c != '\n' && c != '\r')
            digits += c;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline std::vector<uint8_t> CommittedPicture(const std::string& carrierName)
{
    return PlainHexDecode(CommittedCarrier(carrierName));
}
