#pragma once

#include <cstdint>

namespace zibrac {

// The state of the shooting round, shared by the main window's handlers. Every field is a
// 32-bit signed integer and starts at zero with the program; the main window's activation
// gives the geometry and motion fields their values.
struct RoundState {
    int32_t TargetLeft = 0;     // left of the target inside the play area
    int32_t TargetTop = 0;      // top of the target inside the play area
    int32_t MaxLeft = 0;        // largest left at which the whole target is inside
    int32_t MaxTop = 0;         // largest top at which the whole target is inside
    int32_t MovingRight = 0;    // 1: the target moves right; any other value: left
    int32_t MovingDown = 0;     // 1: the target moves down; any other value: up
    int32_t StepX = 0;          // pixels per motion tick, horizontally
    int32_t StepY = 0;          // pixels per motion tick, vertically (always StepX)
    int32_t ShotCount = 0;      // presses in the play area this round, hits included
    int32_t HitCount = 0;       // presses on the target this round
    int32_t SuccessPercent = 0; // the success rate last computed; kept across rounds
    int32_t ElapsedSeconds = 0; // seconds on the round clock, 0 to 40
    int32_t Difficulty = 0;     // 0 to 4, the track bar's position
};

} // namespace zibrac
