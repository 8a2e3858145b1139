// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/picture_unpacking.h"

#include "core/pictures/picture_files.h"

namespace zibrac {
namespace {

void Restart(UnpackPosition& position)
{
    position.PairIndex = 1;
    position.ByteIndex = 1;
}

} // namespace

void UnpackToFile(std::string_view text, const char* fileName, UnpackPosition& position)
{
    AtomicFileSink file(fileName);
    UnpackHexText(text, position, file);
    file.Commit();
}

void WritePicturesIfMissing(
    const std::function<CarriedPictures()>& carried, UnpackPosition& position)
{
    Restart(position);
    const bool targetWhole = PictureFileIsWhole(kTargetPictureFile);
    const bool bannerWhole = PictureFileIsWhole(kBannerPictureFile);
    if (targetWhole && bannerWhole)
        return;
    // A temporary file is left over only by a game killed while writing, which always
    // leaves a picture to write again: that is when it is looked for.
    RemoveStaleTemporaries(kTargetPictureFile);
    RemoveStaleTemporaries(kBannerPictureFile);
    const CarriedPictures pictures = carried();
    if (!targetWhole) {
        UnpackToFile(pictures.Target, kTargetPictureFile, position);
        Restart(position);
    }
    if (!bannerWhole) {
        UnpackToFile(pictures.Banner, kBannerPictureFile, position);
        Restart(position);
    }
}

} // namespace zibrac
