#include "ui/pictures/ani_gif.h"

#include "core/base/errors.h"
#include "core/pictures/gif_structure.h"
#include "core/pictures/picture_files.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

[[noreturn]] void RaiseLoadError(const QString& fileName, const QString& cause)
{
    throw zibrac::GameError(
        QStringLiteral("Impossible de charger l'image animée « %1 » (%2)").arg(fileName, cause)
            .toStdString());
}

QByteArray ReadPictureFile(const QString& fileName)
{
    try {
        const std::vector<uint8_t> bytes = zibrac::ReadWholeFile(fileName.toStdString());
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    } catch (const zibrac::GameError& error) {
        RaiseLoadError(fileName, QString::fromStdString(error.what()));
    }
}

// Checks the whole file before anything is shown, so a damaged file is refused at once
// rather than failing silently halfway through the animation.
void CheckIsWholeGif(const QByteArray& bytes, const QString& fileName)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    const auto size = static_cast<size_t>(bytes.size());
    if (!zibrac::HasGifSignature(data, size))
        RaiseLoadError(fileName, QStringLiteral("ce n'est pas une image GIF"));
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
    QByteArray bytes = ReadPictureFile(FileName);
    CheckIsWholeGif(bytes, FileName);

    auto next = std::make_unique<Playing>();
    next->bytes = std::move(bytes);
    next->buffer.setBuffer(&next->bytes);
    next->buffer.open(QIODevice::ReadOnly);
    next->movie.setFormat("gif");
    next->movie.setDevice(&next->buffer);
    connect(&next->movie, &QMovie::frameChanged, this, [this] { update(); });
    playing_ = std::move(next);
    playing_->movie.start();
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
