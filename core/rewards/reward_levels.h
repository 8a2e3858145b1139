// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

namespace zibrac {

// Level n opens only once a code has unlocked it; 0 and the slow-motion code's −1 lock all.
inline bool IsUnlocked(int32_t unlockedLevel, int32_t level)
{
    return unlockedLevel >= level;
}

inline constexpr int32_t kLevelCount = 5;
inline constexpr int32_t kCheatersLevel = 5; // warned before its picture opens

// Each level's reward window: its class, and the JPEG picture it shows, carried in the
// program. The windows are alike but for their picture, whose size the window takes.
struct RewardWindow {
    int32_t Level;
    std::string_view ClassName;
    std::string_view Picture;
};

inline constexpr RewardWindow kRewardWindows[kLevelCount] = {
    { 1, "TForm2", ":/pictures/level1.jpg" },
    { 2, "TForm3", ":/pictures/level2.jpg" },
    { 3, "TForm4", ":/pictures/level3.jpg" },
    { 4, "TForm5", ":/pictures/level4.jpg" },
    { 5, "TForm6", ":/pictures/level5.jpg" },
};

// Level 1 to 5.
constexpr const RewardWindow& RewardWindowOf(int32_t level)
{
    return kRewardWindows[level - 1];
}

inline constexpr std::string_view kLockedLevelMessage
    = "Désolé mais ce niveau n'a pas été débloqué...";
inline constexpr std::string_view kCheatersWarning
    = "Vous avez forcément triché pour finir se niveau !!!";

} // namespace zibrac
