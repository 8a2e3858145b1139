// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each of the game's two GIF pictures must be, field by field.

#include <array>
#include <filesystem>
#include <ostream>
#include <string>

namespace test_support {

struct PictureCase {
    const char* fileName;
    int width;
    int height;
    int colourResolutionBits;
    int colourTableEntries;
    int backgroundIndex;
    int transparentIndex;
    int delayHundredths;
    int frameCount;
    bool loopsForever;
    int lzwMinimumCodeSize;
};

inline constexpr PictureCase kBallCase { "balgreen.gif", 42, 42, 8, 256, 0, 36, 600, 1, false, 8 };
inline constexpr PictureCase kBannerCase { "Animation1.gif", 370, 80, 2, 4, 2, 2, 10, 30, true, 2 };
inline constexpr std::array<PictureCase, 2> kPictureCases = { kBallCase, kBannerCase };

// Every frame but the last restores the background; the last is left in place.
inline constexpr int kMiddleDisposal = 2;
inline constexpr int kLastDisposal = 1;

inline std::filesystem::path CommittedCarrierPath(const PictureCase& picture)
{
    return std::filesystem::path(ZIBRAC_PICTURES_DIR) / (std::string(picture.fileName) + ".hex");
}

inline void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << picture.fileName;
}

} // namespace test_support
