// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/target_travels.h"

#include "ui/pictures/ani_gif.h"
#include "ui/platform/game_timer.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace test_support {

namespace {

// The ball moves at every tick of the motion timer: five places take four ticks, and forty
// without them is a ball that is stuck.
constexpr int kTicksToTravel = 40;
constexpr int kLongestWaitMs = 2000;

} // namespace

bool TargetTravels(const TAniGIF& target)
{
    // What can be told at once is: a case whose ball is hidden, has no picture or no running
    // motion timer fails then, not after a wait. A fault that breaks every start would
    // otherwise have every case of a test wait, past the test's time limit.
    if (!target.isVisible() || target.CurrentFrame().isNull())
        return false;
    auto* motion = target.window()->findChild<GameTimer*>(QStringLiteral("Timer1"));
    if (!motion || !motion->Enabled())
        return false;
    QSignalSpy ticks(motion, &GameTimer::OnTimer);
    QSet<QPoint> places { target.pos() };
    const bool settled = QTest::qWaitFor(
        [&] {
            places.insert(target.pos());
            return places.size() >= 5 || ticks.count() >= kTicksToTravel;
        },
        kLongestWaitMs);
    return settled && places.size() >= 5;
}

} // namespace test_support
