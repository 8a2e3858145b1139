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

inline constexpr std::string_view kLockedLevelMessage
    = "Désolé mais ce niveau n'a pas été débloqué...";
inline constexpr std::string_view kCheatersWarning
    = "Vous avez forcément triché pour finir se niveau !!!";

} // namespace zibrac
