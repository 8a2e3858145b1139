// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

// The five rewards, one scene each, from the easiest level to the last. Each returns a
// Format_RGB32 picture of the given size, drawn the same way on every run.

QImage DrawSunsetSea(QSize size); // level 1: a sailing boat on a calm sea at sunset
QImage DrawMoonlitVillage(QSize size); // level 2: a full moon over hills and a village
QImage DrawShootingGallery(QSize size); // level 3: a fairground stall with balloons
QImage DrawMountainLake(QSize size); // level 4: a mountain lake, pines and a rainbow
QImage DrawBirthdayCake(QSize size); // level 5: three candles on a cake, confetti
