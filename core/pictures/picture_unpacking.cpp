// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictures/picture_unpacking.h"

#include "core/pictures/atomic_file_sink.h"
#include "core/pictures/picture_files.h"
#include "core/pictures/stale_temporaries.h"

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
    // A game killed while it wrote a picture left its temporary file; whoever mended the
    // picture since may have been a game that ran beside it, which could not know.
    RemoveStaleTemporaries(kTargetPictureFile);
    RemoveStaleTemporaries(kBannerPictureFile);
    // Without the target's file both pictures are the game's to write, the banner whatever
    // stands under its name; with it, each one that is not a picture to keep.
    const bool targetPresent = PlainFileExists(kTargetPictureFile);
    const bool targetKept = targetPresent && PictureFileIsKept(kTargetPictureFile);
    const bool bannerKept = targetPresent && PictureFileIsKept(kBannerPictureFile);
    if (targetKept && bannerKept)
        return;
    const CarriedPictures pictures = carried();
    if (!targetKept) {
        UnpackToFile(pictures.Target, kTargetPictureFile, position);
        Restart(position);
    }
    if (!bannerKept) {
        UnpackToFile(pictures.Banner, kBannerPictureFile, position);
        Restart(position);
    }
}

} // namespace zibrac
