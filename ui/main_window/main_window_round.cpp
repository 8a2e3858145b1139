// The main window's share of the round: its start and end, the clock, the shots and hits,
// the difficulty, the report, and the motion tick with the live read-out.
#include "core/base/checked.h"
#include "ui/platform/game_timer.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/message_box.h"
#include "core/round/difficulty.h"
#include "core/round/motion.h"
#include "core/round/round_texts.h"
#include "core/round/statistics.h"

namespace {

using namespace zibrac;

constexpr int32_t kRoundSeconds = 40;

void SetText(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text)); // repaints only when the text changes
}

// A live label shows its final text; its default text stays only when working the final
// one out fails, which ends the tick there.
template <class FinalText>
void WriteLiveLabel(QLabel* label, const char* defaultText, FinalText&& finalText)
{
    try {
        SetText(label, finalText());
    } catch (...) {
        SetText(label, defaultText);
        throw;
    }
}

} // namespace

void TForm1::ResetTargetForActivation()
{
    Round.MaxLeft = checked::Sub(ui.Panel1->width(), ui.Image1->width());
    Round.MaxTop = checked::Sub(ui.Panel1->height(), ui.Image1->height());
    Round.TargetLeft = ui.Image1->x();
    Round.TargetTop = ui.Image1->y();
    Round.MovingRight = 1;
    Round.MovingDown = 1;
    Round.StepX = 3;
    Round.StepY = 3;
    Round.Difficulty = 0;
    ui.TrackBar1->setValue(Round.Difficulty); // a change runs TrackBar1Change at once
    ui.Image1->setVisible(false);
}

void TForm1::Button1Click()
{
    SetText(ui.Label12, texts::Clock(0));
    ui.Image1->setVisible(true);
    Timer1->SetEnabled(true);
    Timer2->SetEnabled(true);
    Round.ElapsedSeconds = 0;
    Round.ShotCount = 0;
    Round.HitCount = 0;
    ui.TrackBar1->setEnabled(false);
    ui.Panel1->setEnabled(true);
    ui.Image1->setVisible(true);
}

void TForm1::Button2Click()
{
    ReportRound();
}

void TForm1::Panel1MouseDown()
{
    Round.ShotCount = checked::Add(Round.ShotCount, 1);
}

void TForm1::Image3MouseDown()
{
    Round.ShotCount = checked::Add(Round.ShotCount, 1);
    Round.HitCount = checked::Add(Round.HitCount, 1);
}

void TForm1::TrackBar1Change()
{
    Round.Difficulty = ui.TrackBar1->value();
    Round.StepX = TargetStep(Round.Difficulty);
    Round.StepY = Round.StepX;
}

void TForm1::Timer2Timer()
{
    // The clock ends the round on its 41st tick, after showing 40 seconds.
    if (Round.ElapsedSeconds != kRoundSeconds)
        Round.ElapsedSeconds = checked::Add(Round.ElapsedSeconds, 1);
    else
        ReportRound();
    SetText(ui.Label12, texts::Clock(Round.ElapsedSeconds));
}

void TForm1::ReportRound()
{
    ui.Image1->setVisible(false);
    ui.TrackBar1->setEnabled(true);
    ui.Panel1->setEnabled(false);
    for (QLabel* live : { ui.Label1, ui.Label2, ui.Label13, ui.Label14, ui.Label15, ui.Label12 })
        live->clear();
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);

    SetText(ui.Label3, texts::ReportShots(Round.ShotCount));
    SetText(ui.Label4, texts::ReportHits(Round.HitCount));
    SetText(ui.Label6, texts::Clock(Round.ElapsedSeconds));
    Round.SuccessPercent = 100;
    if (Round.ShotCount != 0)
        Round.SuccessPercent = SuccessRate(Round.HitCount, Round.ShotCount);
    SetText(ui.Label5, texts::Success(Round.SuccessPercent));
    ui.Label7->clear();
    if (Round.ElapsedSeconds != 0) {
        SetText(ui.Label7, texts::Score(Score(Round)));
        // Without a clock tick the rate of the round before stays on show.
        SetText(ui.Label16, texts::Rate(ShootingRateOf(Round.ShotCount, Round.ElapsedSeconds)));
    }
    if (Qualifies(Round)) {
        if (const std::string award = texts::Award(Round.Difficulty); !award.empty())
            ShowMessage(QString::fromStdString(award));
    }
}

void TForm1::Timer1Timer()
{
    MoveTarget(Round, Random);
    ui.Image1->move(Round.TargetLeft, Round.TargetTop);
    ui.Image1->Invalidate();
    WriteLiveReadOut();
}

void TForm1::WriteLiveReadOut()
{
    WriteLiveLabel(ui.Label13, texts::kLiveSuccessDefault, [this] {
        if (Round.ShotCount != 0)
            Round.SuccessPercent = SuccessRate(Round.HitCount, Round.ShotCount);
        return texts::Success(Round.SuccessPercent);
    });
    WriteLiveLabel(ui.Label15, texts::kLiveScoreDefault, [this] {
        return Round.ElapsedSeconds != 0 ? texts::Score(Score(Round)) : texts::kLiveScoreDefault;
    });
    WriteLiveLabel(ui.Label14, texts::kLiveRateDefault, [this] {
        return Round.ElapsedSeconds != 0
            ? texts::Rate(ShootingRateOf(Round.ShotCount, Round.ElapsedSeconds))
            : texts::kLiveRateDefault;
    });
    SetText(ui.Label1, texts::LiveShots(Round.ShotCount));
    SetText(ui.Label2, texts::LiveHits(Round.HitCount));
}
