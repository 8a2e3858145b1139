// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gif_description.h"

#include <cstdint>
#include <vector>

namespace zibrac::pictures {

// The GIF89a file of a description, written by giflib. Throws std::runtime_error with
// giflib's message when giflib refuses.
std::vector<std::uint8_t> EncodeGif(const GifDescription& description);

} // namespace zibrac::pictures
