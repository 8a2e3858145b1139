// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's share of the codes and the reward pictures: code entry, the end of
// slow motion, and the five level buttons.
#include "core/rewards/code_table.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/game_timer.h"
#include "ui/platform/message_box.h"
#include "ui/rewards/reward_forms.h"
#include "ui/rewards/reward_opening.h"

void TForm1::Button10Click()
{
    using namespace zibrac;
    UnlockedLevel = 0;
    for (const CodeRow& row : CodeTable()) {
        // The whole text as it stands, compared exactly: case, accents and spaces count.
        if (ui.Edit1->text() != QString::fromUtf8(row.Code.data(), qsizetype(row.Code.size())))
            continue;
        ShowMessage(row.Message);
        if (row.Effect == CodeEffect::SlowMotion) {
            // Unchanged settings do nothing, so typing the code again does not extend it.
            Timer1->SetInterval(kSlowMotionTickMs);
            Timer3->SetEnabled(true);
        }
        UnlockedLevel = row.Level;
    }
    if (UnlockedLevel == 0)
        ShowMessage(kIncorrectCodeMessage);
}

void TForm1::Timer3Timer()
{
    Timer1->SetInterval(zibrac::kMotionTickMs);
    Timer3->SetEnabled(false);
}

void TForm1::Button4Click()
{
    OpenRewardLevel(UnlockedLevel, 1, Form2);
}

void TForm1::Button5Click()
{
    OpenRewardLevel(UnlockedLevel, 2, Form3);
}

void TForm1::Button7Click()
{
    OpenRewardLevel(UnlockedLevel, 3, Form4);
}

void TForm1::Button8Click()
{
    OpenRewardLevel(UnlockedLevel, 4, Form5);
}

void TForm1::Button9Click()
{
    OpenRewardLevel(UnlockedLevel, 5, Form6);
}
