// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's share of the codes and the reward pictures: code entry, the end of
// slow motion, and the five level buttons.
#include "core/rewards/unlocking.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/game_timer.h"
#include "ui/platform/message_box.h"
#include "ui/rewards/reward_forms.h"
#include "ui/rewards/reward_opening.h"

void TForm1::Button10Click()
{
    // The whole text as it stands, compared exactly: case, accents and spaces count.
    const zibrac::CodeAnswer answer = Codes.EnterCode(ui.Edit1->text().toStdString());
    ShowMessage(answer.Message);
    if (Codes.AnswerRead(answer)) {
        Timer1->SetInterval(zibrac::kSlowMotionTickMs);
        Timer3->SetEnabled(true);
    }
}

void TForm1::Timer3Timer()
{
    Codes.EndSlowMotion();
    Timer1->SetInterval(zibrac::kMotionTickMs);
    Timer3->SetEnabled(false);
}

void TForm1::Button4Click()
{
    OpenRewardLevel(Codes.OpenLevel(1), Form2);
}

void TForm1::Button5Click()
{
    OpenRewardLevel(Codes.OpenLevel(2), Form3);
}

void TForm1::Button7Click()
{
    OpenRewardLevel(Codes.OpenLevel(3), Form4);
}

void TForm1::Button8Click()
{
    OpenRewardLevel(Codes.OpenLevel(4), Form5);
}

void TForm1::Button9Click()
{
    OpenRewardLevel(Codes.OpenLevel(5), Form6);
}
