// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/errors.h"
#include "core/pictures/hex_unpacker.h"

#include <optional>

class TAniGIF;

// The pictures' share of the main window's activation: writes the picture files that are
// not whole, then has the target and the banner load theirs. A picture that cannot come
// from its file (it could not be written, or cannot be read or shown) is shown from the
// copy the game carries, so the ball is always there to aim at. Returns the first error
// met, for the caller to raise once the activation has done the rest of its work.
std::optional<zibrac::GameError> ShowActivationPictures(
    TAniGIF& target, TAniGIF& banner, zibrac::UnpackPosition& position);
