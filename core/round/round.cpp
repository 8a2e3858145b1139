#include "core/round/round.h"

#include "core/base/checked.h"
#include "core/round/difficulty.h"
#include "core/round/round_texts.h"
#include "core/round/statistics.h"

#include <utility>

namespace zibrac {

void Round::ResetForActivation(const PlayArea& area)
{
    Motion_.MaxLeft = checked::Sub(area.Width, area.TargetWidth);
    Motion_.MaxTop = checked::Sub(area.Height, area.TargetHeight);
    Motion_.TargetLeft = area.TargetLeft;
    Motion_.TargetTop = area.TargetTop;
    Motion_.MovingRight = 1;
    Motion_.MovingDown = 1;
    SetDifficulty(0);
}

void Round::Start()
{
    ElapsedSeconds_ = 0;
    ShotCount_ = 0;
    HitCount_ = 0;
    SuccessPercent_ = 0; // the live read-out shows 0 % until the round's first shot
    PlayedDifficulty_ = Difficulty_;
    Running_ = true;
}

void Round::Shot()
{
    ShotCount_ = checked::Add(ShotCount_, 1);
}

void Round::Hit()
{
    Shot();
    HitCount_ = checked::Add(HitCount_, 1);
}

void Round::SetDifficulty(int32_t difficulty)
{
    Difficulty_ = difficulty;
    if (Running_)
        PlayedDifficulty_ = difficulty;
    Motion_.StepX = TargetStep(difficulty);
    Motion_.StepY = Motion_.StepX;
}

bool Round::ClockTick()
{
    if (ElapsedSeconds_ == kRoundSeconds)
        return true;
    ElapsedSeconds_ = checked::Add(ElapsedSeconds_, 1);
    return false;
}

RoundReport Round::Stop()
{
    Running_ = false;
    RoundReport report;
    try {
        report.Shots = texts::ReportShots(ShotCount_);
        report.Hits = texts::ReportHits(HitCount_);
        report.Duration = texts::Clock(ElapsedSeconds_);
        SuccessPercent_ = 100; // a round without a shot missed nothing
        StoreSuccessRate();
        report.Success = texts::Success(SuccessPercent_);
        report.Score = "";
        if (ClockHasTicked())
            report.Score = ScoreText();
        report.Rate = "";
        if (ClockHasTicked())
            report.Rate = RateText();
        if (Qualifies(ElapsedSeconds_, ShotCount_, SuccessPercent_))
            if (std::string award = texts::Award(PlayedDifficulty_); !award.empty())
                report.Award = std::move(award);
    } catch (...) {
        report.Failure = std::current_exception();
    }
    return report;
}

LiveReadOut Round::MotionTick(RandomGenerator& random)
{
    LiveReadOut live;
    try {
        MoveTarget(Motion_, Difficulty_, random);
        live.Target = LiveReadOut::Place { Motion_.TargetLeft, Motion_.TargetTop };
        live.Success = texts::kLiveSuccessDefault;
        StoreSuccessRate();
        live.Success = texts::Success(SuccessPercent_);
        live.Score = texts::kLiveScoreDefault;
        if (ClockHasTicked())
            live.Score = ScoreText();
        live.Rate = texts::kLiveRateDefault;
        if (ClockHasTicked())
            live.Rate = RateText();
        live.Shots = texts::LiveShots(ShotCount_);
        live.Hits = texts::LiveHits(HitCount_);
    } catch (...) {
        live.Failure = std::current_exception();
    }
    return live;
}

// Without a shot there is no rate to work out, and the one stored stays.
void Round::StoreSuccessRate()
{
    if (ShotCount_ != 0)
        SuccessPercent_ = SuccessRate(HitCount_, ShotCount_);
}

// The score and the shooting rate divide by the seconds on the clock.
bool Round::ClockHasTicked() const
{
    return ElapsedSeconds_ != 0;
}

std::string Round::ScoreText() const
{
    return texts::Score(Score(ShotCount_, ElapsedSeconds_, SuccessPercent_, PlayedDifficulty_));
}

std::string Round::RateText() const
{
    return texts::Rate(ShootingRateOf(ShotCount_, ElapsedSeconds_));
}

} // namespace zibrac
