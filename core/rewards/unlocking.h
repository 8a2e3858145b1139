// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/rewards/code_table.h"

#include <cstdint>
#include <string_view>

namespace zibrac {

// What the window does when a code is typed: it shows the message, and once the player has
// dismissed it, hands the answer back to the model, which carries out the code's effect.
struct CodeAnswer {
    std::string_view Message;
    const CodeRow* Row = nullptr; // the code typed; none for a text that is no code
};

// What a level's button does: says the message, if any, and waits until it is dismissed;
// then opens the level's picture when Opens holds.
struct LevelOpening {
    std::string_view Message; // empty: nothing to say
    bool Opens = false;
};

// The codes and what they unlock: the unlocked reward level, which only a code entry
// changes, and slow motion, which the slow-motion code starts and its 40 seconds end. It
// knows no window: the main window calls one transition per event and does what comes back.
class Unlocking {
public:
    // "Code de fin du niveau": whatever was unlocked is forgotten, and the whole text typed is
    // looked up, exactly, in the code table. A text that is no code gets the incorrect-code
    // message and leaves every level locked.
    CodeAnswer EnterCode(std::string_view typed);

    // The player has dismissed the answer's message: a level code unlocks the levels up to
    // its own; the slow-motion code locks them all and slows the target. True when slow
    // motion starts now: the motion tick goes to kSlowMotionTickMs and the 40 seconds start
    // counting. Typed again while the target is slow, the code neither extends slow motion
    // nor restarts it.
    [[nodiscard]] bool AnswerRead(const CodeAnswer& answer);

    // Slow motion's 40 seconds have passed: the motion tick is back at its own period. The
    // levels stay as they are.
    void EndSlowMotion();

    // The button of a level, 1 to 5: a locked level only says so, and level 5 warns the
    // player before it opens. Nothing changes.
    LevelOpening OpenLevel(int32_t level) const;

    // 0 locks every level, 1 to 5 unlock the levels up to it; the slow-motion code's -1
    // locks every level too.
    int32_t UnlockedLevel() const { return unlockedLevel_; }
    bool SlowMotion() const { return slowMotion_; }

private:
    int32_t unlockedLevel_ = 0;
    bool slowMotion_ = false;
};

} // namespace zibrac
