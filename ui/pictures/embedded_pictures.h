// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/picture_unpacking.h"

#include <QByteArray>

// The two GIF pictures as the game carries them: hex text compiled into the program,
// read as carried texts (CR LF lines). Read once, on first use.
zibrac::CarriedPictures EmbeddedPictures();

// The bytes of the carried pictures, unpacked in memory once, on first use: what the game
// shows when a picture cannot come from its file.
const QByteArray& EmbeddedTargetBytes();
const QByteArray& EmbeddedBannerBytes();
