// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rewards/code_table.h"

#include "core/rewards/level_codes.h"

namespace zibrac {

// Hands out one constant table that ties each code to its message, its effect and the unlocked
// level it leaves behind; Unlocking::EnterCode scans it from the top.
const std::array<CodeRow, 6>& CodeTable()
{
    // Static, because a CodeAnswer keeps a pointer to its row until AnswerRead uses it.
    static constexpr std::array<CodeRow, 6> kTable = { {
        { kLevelCodes[0], "Niveau 1 débloqué", CodeEffect::UnlockLevels, 1 },
        { kLevelCodes[1], "Niveau 1 et 2 débloqués", CodeEffect::UnlockLevels, 2 },
        { kLevelCodes[2], "Niveau 1 à 3 débloqués", CodeEffect::UnlockLevels, 3 },
        { kLevelCodes[3], "Niveau 1 à 4 débloqués", CodeEffect::UnlockLevels, 4 },
        { kLevelCodes[4], "Niveau 1 à 5 débloqués", CodeEffect::UnlockLevels, 5 },
        { kSlowMotionCode, "Le jeu va 10 fois mois vite pendant 40 secondes",
            CodeEffect::SlowMotion, -1 },
    } };
    return kTable;
}

} // namespace zibrac
