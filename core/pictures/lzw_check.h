// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/gif_blocks.h"

#include <cstdint>

namespace zibrac {

// Whether an image's LZW data is a valid code stream that gives exactly one index for each
// of its pixels. Only the lengths the codes stand for are followed, never the pixels
// themselves. The image's data must be complete.
bool IsWholeLzwImage(const uint8_t* data, const GifBlock& image);

} // namespace zibrac
