// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// Each level's reward window: the name of its class, and the resource of the JPEG picture it
// shows, carried in the program. The windows are alike but for their picture, whose size
// the window takes.
struct RewardWindow {
    std::string_view ClassName;
    std::string_view Picture;
};

inline constexpr RewardWindow kRewardWindows[] = {
    { "TForm2", ":/pictures/level1.jpg" },
    { "TForm3", ":/pictures/level2.jpg" },
    { "TForm4", ":/pictures/level3.jpg" },
    { "TForm5", ":/pictures/level4.jpg" },
    { "TForm6", ":/pictures/level5.jpg" },
};

// Level 1 to 5.
constexpr const RewardWindow& RewardWindowOf(int32_t level)
{
    return kRewardWindows[level - 1];
}
