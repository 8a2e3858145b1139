// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/round/round.h"

#include "core/base/checked.h"
#include "core/round/difficulty.h"
#include "core/round/round_texts.h"
#include "core/round/statistics.h"

#include <utility>

namespace zibrac {

Round::Activation Round::ResetForActivation(const PlayArea& area)
{
    // Putting the target at rest in the middle of a round would hide it for the rest of the
    // round and slow it to the easiest step while the clock and the shots go on: a round
    // that could no longer be won.
    if (Running())
        return Activation::RoundGoesOn;
    motion_.MaxLeft = checked::Sub(area.Width, area.TargetWidth);
    motion_.MaxTop = checked::Sub(area.Height, area.TargetHeight);
    motion_.TargetLeft = area.TargetLeft;
    motion_.TargetTop = area.TargetTop;
    motion_.MovingRight = 1;
    motion_.MovingDown = 1;
    SetDifficulty(0);
    return Activation::TargetAtRest;
}

void Round::Start()
{
    elapsedSeconds_ = 0;
    shotCount_ = 0;
    hitCount_ = 0;
    successPercent_ = 0; // the live read-out shows 0 % until the round's first shot
    playedDifficulty_ = difficulty_;
    phase_ = RoundPhase::Running;
}

void Round::Shot()
{
    if (!Running())
        return;
    shotCount_ = checked::Add(shotCount_, 1);
}

void Round::Hit()
{
    if (!Running())
        return;
    Shot();
    hitCount_ = checked::Add(hitCount_, 1);
}

void Round::SetDifficulty(int32_t difficulty)
{
    difficulty_ = difficulty;
    if (Running())
        playedDifficulty_ = difficulty;
    motion_.StepX = TargetStep(difficulty);
    motion_.StepY = motion_.StepX;
}

bool Round::ClockTick()
{
    if (elapsedSeconds_ == kRoundSeconds)
        return true;
    elapsedSeconds_ = checked::Add(elapsedSeconds_, 1);
    return false;
}

RoundReport Round::Stop()
{
    phase_ = RoundPhase::Idle;
    RoundReport report;
    try {
        report.Shots = texts::ReportShots(shotCount_);
        report.Hits = texts::ReportHits(hitCount_);
        report.Duration = texts::Clock(elapsedSeconds_);
        successPercent_ = 100; // a round without a shot missed nothing
        StoreSuccessRate();
        report.Success = texts::Success(successPercent_);
        report.Score = "";
        if (ClockHasTicked())
            report.Score = ScoreText();
        report.Rate = "";
        if (ClockHasTicked())
            report.Rate = RateText();
        if (Qualifies(elapsedSeconds_, shotCount_, successPercent_))
            if (std::string award = texts::Award(playedDifficulty_); !award.empty())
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
        MoveTarget(motion_, difficulty_, random);
        live.Target = LiveReadOut::Place { motion_.TargetLeft, motion_.TargetTop };
        // Each default text stands until its own text is worked out, and stays should that fail.
        live.Success = texts::kLiveSuccessDefault;
        StoreSuccessRate();
        live.Success = texts::Success(successPercent_);
        live.Score = texts::kLiveScoreDefault;
        if (ClockHasTicked())
            live.Score = ScoreText();
        live.Rate = texts::kLiveRateDefault;
        if (ClockHasTicked())
            live.Rate = RateText();
        live.Shots = texts::LiveShots(shotCount_);
        live.Hits = texts::LiveHits(hitCount_);
    } catch (...) {
        live.Failure = std::current_exception();
    }
    return live;
}

// Without a shot there is no rate to work out, and the one stored stays.
void Round::StoreSuccessRate()
{
    if (shotCount_ != 0)
        successPercent_ = SuccessRate(hitCount_, shotCount_);
}

// The score and the shooting rate divide by the seconds on the clock.
bool Round::ClockHasTicked() const
{
    return elapsedSeconds_ != 0;
}

std::string Round::ScoreText() const
{
    return texts::Score(Score(shotCount_, elapsedSeconds_, successPercent_, playedDifficulty_));
}

std::string Round::RateText() const
{
    return texts::Rate(ShootingRateOf(shotCount_, elapsedSeconds_));
}

} // namespace zibrac
