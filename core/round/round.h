// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/round/motion.h"
#include "core/round/random_generator.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace zibrac {

// The round clock ticks once a second and ends the round on its 41st tick, after showing
// 40 seconds; the target moves on every motion tick.
inline constexpr int32_t kRoundSeconds = 40;
inline constexpr int kClockTickMs = 1000;
inline constexpr int kMotionTickMs = 10;

// What the main window's activation finds in the play area.
struct PlayArea {
    int32_t Width = 0; // of the play area
    int32_t Height = 0;
    int32_t TargetWidth = 0; // of the target
    int32_t TargetHeight = 0;
    int32_t TargetLeft = 0; // where the target stands now
    int32_t TargetTop = 0;
};

// A label's text as a step of the round worked it out. Empty (no value) when the step was
// not reached: the label keeps the text it has.
using LabelText = std::optional<std::string>;

// A motion tick and a report are steps in a fixed order, and a step that fails (an
// overflow) stops those after it. What the steps before it worked out is still to be shown,
// and only then is the failure to end the handler in the error box. So the round does not
// throw: it hands back what it worked out with the error in Failure, and the window shows
// the texts, then raises it. A report whose score overflows, for one:
//
//     const RoundReport report = round.Stop(); // Shots to Success set, Score "", Rate not
//     ... each label shows its text: Label7 is emptied, Label16 keeps the one it had ...
//     if (report.Failure)
//         std::rethrow_exception(report.Failure); // "Débordement d'entier." in the error box

// What one motion tick shows, in the order it shows it: every live text, worked out afresh
// (a label given the text it shows already keeps it). Should a step fail, the text it was
// working out stays at its default (the success, score and rate have one), and the texts
// after it are not reached.
struct LiveReadOut {
    struct Place {
        int32_t Left = 0;
        int32_t Top = 0;
    };
    std::optional<Place> Target; // where the target goes
    LabelText Success; // "Réussite : 57%"
    LabelText Score; // "Score : 7980 points", "Score : 0" while the clock shows 0
    LabelText Rate; // "Cadence : 0.7 tirs/sec.", "Cadence : 0 tirs/sec." likewise
    LabelText Shots; // "Vous avez effectues 7 tirs..."
    LabelText Hits; // "Vous avez eu 4 fois la cible..."
    std::exception_ptr Failure; // the error of the step that failed, if one did
};

// The end-of-round report, in the order it is shown. An empty text empties its label.
struct RoundReport {
    LabelText Shots; // "Tirs : 40"
    LabelText Hits; // "Gagnés : 24"
    LabelText Duration; // "Temps : 30 secondes"
    LabelText Success; // "Réussite : 60%"
    LabelText Score; // "Score : 16000 points"; empty before the clock's first tick
    LabelText Rate; // "Cadence : 1.3 tirs/sec."; empty before the clock's first tick
    LabelText Award; // "Code : 'Lune grise'" after a qualifying round
    std::exception_ptr Failure; // the error of the step that failed, if one did
};

// A round runs from "Go Go Go !!!" to "Stop" or the time-out; between rounds the game is
// idle, and nothing a player does in the play area counts.
enum class RoundPhase { Idle, Running };

// One shooting round: its counters and clock, its difficulty, the target's motion, and the
// statistics of its report. It knows no window: the main window calls one transition per
// event and shows what comes back. Every field starts at zero with the program; the
// activation gives the target's fields their values. Arithmetic is overflow-tested: a
// failing step raises the overflow or range error, and what it changed before stays changed.
class Round {
public:
    // The end of every activation of the main window. Between rounds the target's limits
    // and place are taken from the play area, it heads right and down, and the difficulty
    // is back at 0; the counters, the clock and the success rate are left alone, and the
    // target is to be put at rest, hidden, with the track bar at the difficulty. During a
    // round (a reward window closed, or the main window pressed while one is open) the
    // round goes on exactly as it was: the target where it is and heading where it was,
    // at the difficulty and step the round started with. Whatever the activation does
    // besides (the pictures) is not the round's business.
    enum class Activation { TargetAtRest, RoundGoesOn };
    Activation ResetForActivation(const PlayArea& area);

    // "Go Go Go !!!": a new round from no shot, no hit, no second and no success rate, at
    // the difficulty set now. During a round it starts the counting again. The target
    // sets off from where it stands.
    void Start();

    // A press in the play area counts a shot; a press on the target is a hit as well.
    // Between rounds neither counts.
    void Shot();
    void Hit();

    // The track bar's position. A change between rounds is the next round's difficulty; one
    // during a round, which the game never makes (the track bar is disabled then), would be
    // the rest of that round's.
    void SetDifficulty(int32_t difficulty);

    // One tick of the round clock. True on the tick after the 40th second: the round's time
    // is up and its report is due; the clock stays at 40.
    bool ClockTick();

    // Ends the round ("Stop", or the time-out) and reports it. It may be asked again after
    // the round ended and reports the same round: its counts, its clock and the difficulty
    // it was played at.
    RoundReport Stop();

    // One motion tick: the target moves, and the live read-out is worked out from the
    // counts and the clock as they stand.
    LiveReadOut MotionTick(RandomGenerator& random);

    int32_t ShotCount() const { return shotCount_; }
    int32_t HitCount() const { return hitCount_; }
    int32_t SuccessPercent() const { return successPercent_; }
    int32_t ElapsedSeconds() const { return elapsedSeconds_; }
    int32_t Difficulty() const { return difficulty_; }
    const TargetMotion& Motion() const { return motion_; }
    RoundPhase Phase() const { return phase_; }
    bool Running() const { return phase_ == RoundPhase::Running; }

private:
    void StoreSuccessRate();
    bool ClockHasTicked() const;
    std::string ScoreText() const;
    std::string RateText() const;

    TargetMotion motion_;
    int32_t shotCount_ = 0; // presses in the play area this round, hits included
    int32_t hitCount_ = 0; // presses on the target this round
    int32_t successPercent_ = 0; // the success rate last worked out, 0 to 100
    int32_t elapsedSeconds_ = 0; // seconds on the round clock, 0 to 40
    int32_t difficulty_ = 0; // 0 to 4, the track bar's position
    int32_t playedDifficulty_ = 0; // the difficulty the round was played at
    RoundPhase phase_ = RoundPhase::Idle;
};

} // namespace zibrac
