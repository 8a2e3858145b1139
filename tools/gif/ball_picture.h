// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gif_description.h"

namespace zibrac::pictures {

// The target: a shaded ball 42 pixels across, one still image shown for six seconds, the
// screen around it transparent.
GifDescription BallPicture();

} // namespace zibrac::pictures
