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

// The pictures' share of the main window's activation: unless a plain file "balgreen.gif"
// is there already, writes both pictures, the target first. Only the target's name is
// tested, so a lone "Animation1.gif" is replaced and a missing one is not written while
// the target's file exists. A failure raises its error and writes nothing more. The
// carried texts are asked for only when they are to be written, which is seldom.
void WritePicturesIfMissing(const std::function<CarriedPictures()>& carried,
                            UnpackPosition& position);

// Writes one carried text as the named file, whole or not at all.
void UnpackToFile(std::string_view text, const char* fileName, UnpackPosition& position);

} // namespace zibrac
