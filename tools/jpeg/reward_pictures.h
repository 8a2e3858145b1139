// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "jpeg_layout.h"

#include <QImage>
#include <QSize>
#include <vector>

// One reward file of the game: its name under resources/pictures/, its scene and the
// exact JPEG layout the game's files have.
struct RewardPicture {
    const char* fileName;
    QSize size;
    QImage (*draw)(QSize);
    JpegLayout layout;
};

std::vector<RewardPicture> RewardPictures();
