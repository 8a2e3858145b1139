// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/activation_pictures.h"

#include "core/pictures/picture_unpacking.h"
#include "ui/pictures/ani_gif.h"
#include "ui/pictures/embedded_pictures.h"

namespace {

// A failed write can make the load after it fail too, so the earlier error is kept: it is nearer
// the cause.
void KeepFirst(std::optional<zibrac::GameError>& first, const zibrac::GameError& error)
{
    if (!first)
        first = error;
}

void ShowPicture(TAniGIF& control, const char* fileName, const QByteArray& carried,
    std::optional<zibrac::GameError>& firstError)
{
    const QString name = QString::fromLatin1(fileName);
    try {
        // A failed load throws before the control changes what it plays, so the fallback never
        // meets a half-loaded picture.
        control.LoadGIFFile(name);
    } catch (const zibrac::GameError& error) {
        KeepFirst(firstError, error);
        control.LoadGIFData(carried, name);
    }
}

} // namespace

std::optional<zibrac::GameError> ShowActivationPictures(
    TAniGIF& target, TAniGIF& banner, zibrac::UnpackPosition& position)
{
    std::optional<zibrac::GameError> firstError;
    try {
        zibrac::WritePicturesIfMissing(EmbeddedPictures, position);
    } catch (const zibrac::GameError& error) {
        // Held rather than rethrown, so that both pictures are still loaded below; nothing can
        // have been recorded before it.
        firstError = error;
    }
    ShowPicture(target, zibrac::kTargetPictureFile, EmbeddedTargetBytes(), firstError);
    ShowPicture(banner, zibrac::kBannerPictureFile, EmbeddedBannerBytes(), firstError);
    return firstError;
}
