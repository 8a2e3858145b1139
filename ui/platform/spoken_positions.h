// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QSlider;

// A track bar heard by the names of its positions rather than by their numbers alone: the
// name of the position is the track bar's description, which a screen reader reads as the
// track bar takes the focus, and each move of the thumb by the player says the new name.
// A move made by the program, with the focus elsewhere, changes the description quietly.
void SayPositionsByName(QSlider& slider, std::function<QString(int position)> nameOf);
