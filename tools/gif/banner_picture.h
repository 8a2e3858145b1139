// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gif_description.h"

namespace zibrac::pictures {

// The banner: the game's name in green letters that sway from a forward slant to upright and
// back, 30 frames a tenth of a second each, looping for ever.
GifDescription BannerPicture();

} // namespace zibrac::pictures
