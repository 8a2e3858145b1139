// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/target_travels.h"

#include "ui/pictures/ani_gif.h"

#include <QSet>
#include <QTest>

namespace test_support {

// Gathers distinct positions in a set while qWaitFor keeps the event loop running; the starting
// place counts, so four new ones are enough.
bool TargetTravels(const TAniGIF& target)
{
    QSet<QPoint> places { target.pos() };
    const bool moved = QTest::qWaitFor(
        [&] {
            places.insert(target.pos());
            return places.size() >= 5;
        },
        2000);
    return moved && target.isVisible() && !target.CurrentFrame().isNull();
}

} // namespace test_support
