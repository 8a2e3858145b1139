// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the five reward pictures and writes them as level1.jpg ... level5.jpg into the
// directory named on the command line.
#include "jpeg_compression.h"
#include "reward_pictures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// High enough that the gradients show no banding, low enough to keep each file small.
constexpr int kQuality = 88;

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    for (const RewardPicture& reward : RewardPictures()) {
        const std::vector<uint8_t> bytes
            = CompressJpeg(reward.draw(reward.size), reward.layout, kQuality);
        const std::filesystem::path path = directory / reward.fileName;
        if (!WriteFile(path, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    }
    return 0;
}
