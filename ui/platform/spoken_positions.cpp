// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/spoken_positions.h"

#include "ui/platform/announcer.h"

#include <QSlider>

void SayPositionsByName(QSlider& slider, std::function<QString(int position)> nameOf)
{
    slider.setAccessibleDescription(nameOf(slider.value()));
    QObject::connect(&slider, &QSlider::valueChanged, &slider,
        [&slider, nameOf = std::move(nameOf)](int position) {
            const QString name = nameOf(position);
            slider.setAccessibleDescription(name);
            // The screen reader says the number itself, as it does for any track bar.
            if (slider.hasFocus())
                Announcer::Of(*slider.window()).Announce(name);
        });
}
