// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The five reward pictures as the game carries them: each level's file and the size its
// window takes.
namespace test_support {

struct RewardPicture {
    int level;
    const char* fileName;
    int width;
    int height;
};

inline constexpr RewardPicture kRewardPictures[] = {
    { 1, "level1.jpg", 1024, 768 },
    { 2, "level2.jpg", 581, 800 },
    { 3, "level3.jpg", 925, 535 },
    { 4, "level4.jpg", 1024, 748 },
    { 5, "level5.jpg", 220, 386 },
};

} // namespace test_support
