#pragma once

#include "core/pictures/picture_unpacking.h"

// The two GIF pictures as the game carries them: hex text compiled into the program,
// read as carried texts (CR LF lines). Read once, on first use.
zibrac::CarriedPictures EmbeddedPictures();
