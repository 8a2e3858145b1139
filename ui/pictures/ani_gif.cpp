// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/ani_gif.h"

#include "core/base/errors.h"
#include "core/pictures/gif_structure.h"
#include "core/pictures/picture_files.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <new>
#include <vector>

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

// The frame as a palette picture of exactly its colours, transparent ones included, when it
// has no more than 256 of them; otherwise as it came.
QImage AsPalettePicture(const QImage& frame)
{
    const QImage colours = frame.convertToFormat(QImage::Format_ARGB32);
    QImage palette(colours.size(), QImage::Format_Indexed8);
    // Qt answers a picture it found no memory for with an empty one, without rows to write.
    if (colours.isNull() || palette.isNull())
        throw std::bad_alloc();
    QList<QRgb> table;
    QHash<QRgb, uchar> indexOf;
    for (int y = 0; y < colours.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        uchar* out = palette.scanLine(y);
        QRgb last = 0;
        uchar lastIndex = 0;
        for (int x = 0; x < colours.width(); ++x) {
            if (x == 0 || in[x] != last) { // runs of one colour are looked up once
                auto found = indexOf.constFind(in[x]);
                if (found == indexOf.constEnd()) {
                    if (table.size() == 256)
                        return frame;
                    found = indexOf.insert(in[x], uchar(table.size()));
                    table.append(in[x]);
                }
                last = in[x];
                lastIndex = found.value();
            }
            out[x] = lastIndex;
        }
    }
    palette.setColorTable(table);
    return palette;
}

struct Frame {
    QImage picture;
    int delayMs = 0;
};

// Every frame is kept on its own, even one just like another: the worst file the bounds let
// through has all its frames different, up to 8 Mi pixels of them, which sharing would not
// make one less; and the twins of the game's own banner would spare a few hundred KiB.
Frame Decoded(const QImageReader& reader, const QImage& frame)
{
    return { AsPalettePicture(frame), reader.nextImageDelay() };
}

} // namespace

// A GIF as it plays. The reader reads from the buffer, which reads from the bytes; the three
// go together, and go once the last frame is read.
struct TAniGIF::Playing {
    struct Source {
        QByteArray bytes;
        QBuffer buffer;
        QImageReader reader;
    };
    std::unique_ptr<Source> source = std::make_unique<Source>();
    std::vector<Frame> frames; // as far as read
    size_t current = 0;
    int passesLeft = 0; // once all frames are read: passes still to come, -1 for ever
    QPixmap shown; // the current frame, ready to paint
    QTimer next;
};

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
    Playing::Source& source = *next->source;
    source.bytes = std::move(bytes);
    source.buffer.setBuffer(&source.bytes);
    source.buffer.open(QIODevice::ReadOnly);
    source.reader.setDevice(&source.buffer);
    source.reader.setFormat("gif");
    // The first frame is decoded at once; a picture the decoder refuses has none.
    const QImage first = source.reader.read();
    if (first.isNull())
        RaiseLoadError(name, QStringLiteral("image GIF illisible"));
    next->frames.push_back(Decoded(source.reader, first));
    next->shown = QPixmap::fromImage(next->frames.front().picture);
    next->next.setSingleShot(true);
    connect(&next->next, &QTimer::timeout, this, &TAniGIF::ShowNextFrame);
    next->next.start(next->frames.front().delayMs);
    playing_ = std::move(next);
    update();
}

void TAniGIF::ShowNextFrame()
{
    Playing& playing = *playing_;
    size_t following = playing.current + 1;
    if (following == playing.frames.size() && playing.source) {
        QImageReader& reader = playing.source->reader;
        const bool more = reader.canRead();
        const QImage frame = more ? reader.read() : QImage();
        if (!frame.isNull()) {
            playing.frames.push_back(Decoded(reader, frame));
        } else {
            // The end of the file plays again as often as the file says; a frame that cannot
            // be read ends the playing there.
            playing.passesLeft = more ? 0 : reader.loopCount();
            playing.source.reset();
        }
    }
    if (following == playing.frames.size()) {
        // Played as often as it was to be, or a single picture, which looping would only
        // convert and paint again as it was: the frame on show stays, and the timer rests.
        if (playing.passesLeft == 0 || playing.frames.size() == 1)
            return;
        if (playing.passesLeft > 0)
            --playing.passesLeft;
        following = 0;
    }
    playing.current = following;
    const QRect before = playing.shown.rect();
    playing.shown = QPixmap(); // one frame ready to paint at a time, never two
    playing.shown = QPixmap::fromImage(playing.frames[following].picture);
    playing.next.start(playing.frames[following].delayMs);
    // Only where the frames lie: a small picture in a large control leaves the rest as it is.
    update(before | playing.shown.rect());
}

QPixmap TAniGIF::CurrentFrame() const
{
    return playing_ ? playing_->shown : QPixmap();
}

void TAniGIF::paintEvent(QPaintEvent*)
{
    if (!playing_)
        return;
    // Drawn as the file has it, never greyed, even inside a disabled play area.
    QPainter painter(this);
    painter.drawPixmap(0, 0, playing_->shown);
}

void TAniGIF::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit OnMouseDown();
}
