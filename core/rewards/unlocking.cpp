// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rewards/unlocking.h"

namespace zibrac {

namespace {

constexpr int32_t kCheatersLevel = 5; // warned before its picture opens

constexpr std::string_view kLockedLevelMessage = "Désolé mais ce niveau n'a pas été débloqué...";
constexpr std::string_view kCheatersWarning = "Vous avez forcément triché pour finir se niveau !!!";

// Level n opens only once a code has unlocked it; 0 and the slow-motion code's -1 lock all,
// compared as signed numbers.
bool IsUnlocked(int32_t unlockedLevel, int32_t level)
{
    return unlockedLevel >= level;
}

} // namespace

CodeAnswer Unlocking::EnterCode(std::string_view typed)
{
    unlockedLevel_ = 0;
    for (const CodeRow& row : CodeTable())
        if (typed == row.Code)
            return { row.Message, &row };
    return { kIncorrectCodeMessage, nullptr };
}

bool Unlocking::AnswerRead(const CodeAnswer& answer)
{
    if (!answer.Row)
        return false;
    unlockedLevel_ = answer.Row->Level;
    if (answer.Row->Effect != CodeEffect::SlowMotion || slowMotion_)
        return false;
    slowMotion_ = true;
    return true;
}

void Unlocking::EndSlowMotion()
{
    slowMotion_ = false;
}

LevelOpening Unlocking::OpenLevel(int32_t level) const
{
    if (!IsUnlocked(unlockedLevel_, level))
        return { kLockedLevelMessage, false };
    if (level == kCheatersLevel)
        return { kCheatersWarning, true };
    return { {}, true };
}

} // namespace zibrac
