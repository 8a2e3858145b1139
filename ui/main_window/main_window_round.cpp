// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's share of the round: its start and end, the clock, the shots and hits,
// the difficulty, the report, and the motion tick with the live read-out. The rules are the
// round's; these handlers pass the events on and show what comes back.
#include "core/round/round_texts.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/game_timer.h"
#include "ui/platform/message_box.h"
#include "ui_main_window.h"

namespace {

void SetText(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text)); // repaints only when the text changes
}

// A text the round did not reach leaves its label as it is.
void Show(QLabel* label, const zibrac::LabelText& text)
{
    if (text)
        SetText(label, *text);
}

} // namespace

void TForm1::ResetTargetForActivation()
{
    const auto activation = Round.ResetForActivation({ ui->Panel1->width(), ui->Panel1->height(),
        ui->Image1->width(), ui->Image1->height(), ui->Image1->x(), ui->Image1->y() });
    if (activation == zibrac::Round::Activation::RoundGoesOn)
        return;
    ui->TrackBar1->setValue(Round.Difficulty()); // a change runs TrackBar1Change at once
    ui->Image1->setVisible(false);
}

void TForm1::Button1Click()
{
    SetText(ui->Label12, zibrac::texts::Clock(0));
    ui->Image1->setVisible(true);
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);
    Round.Start();
    ui->TrackBar1->setEnabled(false);
    ui->Panel1->setEnabled(true);
    ui->Image1->setVisible(true);
    SayRoundStart();
}

void TForm1::Button2Click()
{
    ReportRound();
}

void TForm1::Panel1MouseDown()
{
    Round.Shot();
}

void TForm1::Image3MouseDown()
{
    Round.Hit();
}

void TForm1::TrackBar1Change()
{
    Round.SetDifficulty(ui->TrackBar1->value());
}

void TForm1::Timer2Timer()
{
    if (Round.ClockTick())
        ReportRound();
    SetText(ui->Label12, zibrac::texts::Clock(Round.ElapsedSeconds()));
}

void TForm1::ReportRound()
{
    EndRoundOnScreen();
    ShowReport(Round.Stop());
}

void TForm1::EndRoundOnScreen()
{
    ui->Image1->setVisible(false);
    ui->TrackBar1->setEnabled(true);
    ui->Panel1->setEnabled(false);
    for (QLabel* live :
        { ui->Label1, ui->Label2, ui->Label13, ui->Label14, ui->Label15, ui->Label12 })
        live->clear();
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
}

std::array<TForm1::ReportLine, 6> TForm1::ReportLines() const
{
    using zibrac::RoundReport;
    return { {
        { ui->Label3, &RoundReport::Shots },
        { ui->Label4, &RoundReport::Hits },
        { ui->Label6, &RoundReport::Duration },
        { ui->Label5, &RoundReport::Success },
        { ui->Label7, &RoundReport::Score },
        { ui->Label16, &RoundReport::Rate },
    } };
}

void TForm1::ShowReport(const zibrac::RoundReport& report)
{
    for (const ReportLine& line : ReportLines())
        Show(line.Label, report.*line.Text);
    SayReport(); // before the award's box, which a screen reader reads next
    if (report.Failure) // once what came before the failing step is on show
        std::rethrow_exception(report.Failure);
    if (report.Award)
        ShowMessage(QString::fromStdString(*report.Award)); // after both timers stopped
}

void TForm1::Timer1Timer()
{
    const zibrac::LiveReadOut live = Round.MotionTick(Random);
    if (live.Target) {
        ui->Image1->move(live.Target->Left, live.Target->Top);
        ui->Image1->Invalidate();
    }
    Show(ui->Label13, live.Success);
    Show(ui->Label15, live.Score);
    Show(ui->Label14, live.Rate);
    Show(ui->Label1, live.Shots);
    Show(ui->Label2, live.Hits);
    if (live.Failure)
        std::rethrow_exception(live.Failure);
}
