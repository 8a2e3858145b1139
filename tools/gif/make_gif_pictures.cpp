// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the game's two GIF pictures and writes them with their hex carriers:
//
//     make_gif_pictures GIF_DIRECTORY [CARRIER_DIRECTORY]
//
// The carriers go beside the pictures unless a directory of their own is given.

#include "ball_picture.h"
#include "banner_picture.h"
#include "gif_encoding.h"
#include "hex_carrier.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace zibrac::pictures;
namespace fs = std::filesystem;

// The banner also carries a short line now and then in the middle, some fifteen in all.
CarrierLayout BannerLayout(std::size_t byteCount)
{
    constexpr std::size_t kShortLinesWanted = 15;
    const std::size_t lineCount = byteCount * 2 / 9;
    return { 6, static_cast<int>(std::max<std::size_t>(2, lineCount / kShortLinesWanted)) };
}

void WriteFile(const fs::path& path, const void* data, std::size_t size)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

void WritePicture(const std::string& name, const std::vector<std::uint8_t>& gif,
    CarrierLayout layout, const fs::path& gifDirectory, const fs::path& carrierDirectory)
{
    WriteFile(gifDirectory / name, gif.data(), gif.size());
    const std::string carrier = HexCarrierText(gif, layout);
    WriteFile(carrierDirectory / (name + ".hex"), carrier.data(), carrier.size());
}

void MakePictures(const fs::path& gifDirectory, const fs::path& carrierDirectory)
{
    fs::create_directories(gifDirectory);
    fs::create_directories(carrierDirectory);
    WritePicture(
        "balgreen.gif", EncodeGif(BallPicture()), { 7, 0 }, gifDirectory, carrierDirectory);
    const std::vector<std::uint8_t> banner = EncodeGif(BannerPicture());
    WritePicture(
        "Animation1.gif", banner, BannerLayout(banner.size()), gifDirectory, carrierDirectory);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s GIF_DIRECTORY [CARRIER_DIRECTORY]\n", argv[0]);
        return 2;
    }
    try {
        MakePictures(argv[1], argv[argc - 1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
