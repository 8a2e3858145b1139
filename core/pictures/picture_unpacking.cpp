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

void WritePicturesIfMissing(const std::function<CarriedPictures()>& carried,
                            UnpackPosition& position)
{
    Restart(position);
    if (PlainFileExists(kTargetPictureFile))
        return;
    const CarriedPictures pictures = carried();
    UnpackToFile(pictures.Target, kTargetPictureFile, position);
    Restart(position);
    UnpackToFile(pictures.Banner, kBannerPictureFile, position);
    Restart(position);
}

} // namespace zibrac
