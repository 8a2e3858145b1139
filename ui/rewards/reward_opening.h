// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rewards/reward_levels.h"
#include "ui/platform/application.h"
#include "ui/platform/message_box.h"

#include <QPointer>

// Opens a level's reward window from its button: a locked level only says so; level 5
// warns first. The class's current window, shown or hidden, is destroyed at once, without
// fading out, and a fresh one is created and shown in front, where it fades in.
template <class Form>
void OpenRewardLevel(int32_t unlockedLevel, int32_t level, QPointer<Form>& reference)
{
    if (!zibrac::IsUnlocked(unlockedLevel, level)) {
        ShowMessage(zibrac::kLockedLevelMessage);
        return;
    }
    if (level == zibrac::kCheatersLevel)
        ShowMessage(zibrac::kCheatersWarning);
    delete reference.data();
    Application().CreateForm(reference);
    reference->Open();
}
