// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/hex_unpacker.h"

#include <functional>
#include <string_view>

namespace zibrac {

// The picture files the game writes into its working directory and shows from there.
inline constexpr const char* kTargetPictureFile = "balgreen.gif";
inline constexpr const char* kBannerPictureFile = "Animation1.gif";

// The two pictures as the game carries them, each as its carried text (CR LF lines).
struct CarriedPictures {
    std::string_view Target;
    std::string_view Banner;
};

// The pictures' share of the main window's activation. First the temporary files that
// games no longer running left beside the pictures go. Then, where no plain file holds
// the target's picture, both pictures are written, the banner over whatever stands under
// its name; where one does, each picture that is not one to keep (PictureFileIsKept: a
// whole GIF, whoever put it there) is written again, the target first, and where both are
// kept nothing is written. A file the user may not write is never replaced ("Accès au
// fichier refusé"). A failure raises its error and writes nothing more; the next
// activation tries again. The carried texts are asked for only when a picture is to be
// written, which is seldom.
void WritePicturesIfMissing(
    const std::function<CarriedPictures()>& carried, UnpackPosition& position);

// Writes one carried text as the named file, whole or not at all.
void UnpackToFile(std::string_view text, const char* fileName, UnpackPosition& position);

} // namespace zibrac
