// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TAniGIF;

namespace test_support {

// Whether the ball, during a round, is seen and travels: not one jump to a corner to stay
// there, but place after place, five of them within forty ticks of its motion timer and
// two seconds.
bool TargetTravels(const TAniGIF& target);

} // namespace test_support
