// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/ani_gif.h"

#include "core/base/errors.h"
#include "core/pictures/gif_structure.h"
#include "core/pictures/picture_files.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

[[noreturn]] void RaiseLoadError(const QString& fileName, const QString& cause)
{
    throw zibrac::GameError(QStringLiteral("Impossible de charger l'image animée « %1 » (%2)")
                                .arg(fileName, cause)
                                .toStdString());
}

QByteArray ReadPictureFile(const QString& fileName)
{
    try {
        const std::vector<uint8_t> bytes = zibrac::ReadWholeFile(fileName.toStdString());
        return QByteArray(
            reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    } catch (const zibrac::GameError& error) {
        RaiseLoadError(fileName, QString::fromStdString(error.what()));
    }
}

QString BoundsReason(zibrac::GifRefusal refusal)
{
    switch (refusal) {
    case zibrac::GifRefusal::ScreenTooLarge:
    case zibrac::GifRefusal::FrameTooLarge:
        return QStringLiteral("image GIF trop grande");
    case zibrac::GifRefusal::TooManyFrames:
        return QStringLiteral("image GIF de trop d'images");
    case zibrac::GifRefusal::TooManyPixels:
        return QStringLiteral("image GIF trop lourde à afficher");
    case zibrac::GifRefusal::None:
        break;
    }
    return QString();
}

// Checks the whole file before anything is decoded, so a damaged file is refused at once
// rather than failing silently halfway through the animation, and a picture too large to
// show is refused before the decoder spends the game's time and memory on it.
void CheckIsWholeGif(const QByteArray& bytes, const QString& fileName)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = static_cast<size_t>(bytes.size());
    if (!zibrac::HasGifSignature(data, size))
        RaiseLoadError(fileName, QStringLiteral("ce n'est pas une image GIF"));
    if (const zibrac::GifRefusal refusal = zibrac::CheckGifBounds(data, size);
        refusal != zibrac::GifRefusal::None)
        RaiseLoadError(fileName, BoundsReason(refusal));
    if (!zibrac::IsCompleteGif(data, size))
        RaiseLoadError(fileName, QStringLiteral("image GIF endommagée"));
}

} // namespace

TAniGIF::TAniGIF(QWidget* parent)
    : QWidget(parent)
{
    // Transparent pixels show the parent through, so the control draws no background.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

TAniGIF::~TAniGIF() = default;

void TAniGIF::LoadGIFFile(const QString& FileName)
{
    LoadGIFData(ReadPictureFile(FileName), FileName);
}

void TAniGIF::LoadGIFData(QByteArray bytes, const QString& name)
{
    CheckIsWholeGif(bytes, name);

    auto next = std::make_unique<Playing>();
    next->bytes = std::move(bytes);
    next->buffer.setBuffer(&next->bytes);
    next->buffer.open(QIODevice::ReadOnly);
    next->movie.setFormat("gif");
    // Every frame is decoded once and kept: looping replays them without decoding again.
    next->movie.setCacheMode(QMovie::CacheAll);
    next->movie.setDevice(&next->buffer);
    // Starting decodes the first frame at once; a picture the decoder refuses has none.
    next->movie.start();
    if (next->movie.currentImage().isNull())
        RaiseLoadError(name, QStringLiteral("image GIF illisible"));
    connect(&next->movie, &QMovie::frameChanged, this, [this] { update(); });
    playing_ = std::move(next);
    update();
}

QPixmap TAniGIF::CurrentFrame() const
{
    return playing_ ? playing_->movie.currentPixmap() : QPixmap();
}

void TAniGIF::paintEvent(QPaintEvent*)
{
    if (!playing_)
        return;
    // Drawn as the file has it, never greyed, even inside a disabled play area.
    QPainter painter(this);
    painter.drawPixmap(0, 0, playing_->movie.currentPixmap());
}

void TAniGIF::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit OnMouseDown();
}
