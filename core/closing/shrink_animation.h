// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace zibrac {

// The main window's whole rectangle on the screen, frame and title bar included.
struct FrameGeometry {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    friend bool operator==(const FrameGeometry&, const FrameGeometry&) = default;
};

enum class FrameChange { Top, Height, Width, Left };

struct ShrinkStep {
    FrameChange Change;
    FrameGeometry After; // the window once this change is made
};

inline constexpr int kShrinkRepeats = 51;

// The closing animation: 51 times Top + 5, Height − 10, Width − 12, Left + 6, each change
// applied on its own, so 204 changes that shrink the window towards its centre. Each
// change starts from what the one before left: where the window cannot get smaller than
// its minimum size, it stays at that size and the next steps go on from there.
std::vector<ShrinkStep> ShrinkAnimation(
    FrameGeometry start, int32_t minimumWidth, int32_t minimumHeight);

} // namespace zibrac
