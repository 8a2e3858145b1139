// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rewards/picture_view.h"

#include "ui/pictures/jpeg_picture.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QResource>

namespace {

// A picture carried uncompressed in the program is read where it lies, without a copy: the
// windows made at start-up and never shown cost no memory for their pictures.
QByteArray ReadResource(const QString& resource)
{
    const QResource carried(resource);
    if (carried.isValid() && carried.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(
            reinterpret_cast<const char*>(carried.data()), qsizetype(carried.size()));
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The picture %s is missing from the program", qPrintable(resource));
    return file.readAll();
}

const uint8_t* BytesOf(const QByteArray& stream)
{
    return reinterpret_cast<const uint8_t*>(stream.constData());
}

// The decoded pixels as they are, 0xffRRGGBB words, without a copy: the image owns them
// from now on.
QImage ToImage(zibrac::DecodedJpeg decoded)
{
    auto* pixels = new std::vector<uint8_t>(std::move(decoded.Rgb));
    return QImage(
        pixels->data(), decoded.Width, decoded.Height, qsizetype(decoded.Width) * 4,
        QImage::Format_RGB32, [](void* owned) { delete static_cast<std::vector<uint8_t>*>(owned); },
        pixels);
}

// The picture in the screen's own format, once and for all as it is read: a painting is then
// a plain copy into the window's backing store. In any other format it would be converted
// again at every painting, by a pool of threads Qt starts for it and keeps for half a
// minute. Decoded in the format of most screens, it is taken as it is; a screen of another
// kind has it converted here, once.
QPixmap ToScreenFormat(QImage decoded)
{
    return QPixmap::fromImage(std::move(decoded));
}

} // namespace

PictureView::PictureView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureView::SetPicture(const QString& resource)
{
    resource_ = resource;
    stream_ = ReadResource(resource);
    pixels_ = QPixmap();
    const zibrac::JpegHeader header
        = zibrac::ReadJpegHeader(BytesOf(stream_), size_t(stream_.size()));
    setFixedSize(header.Width, header.Height);
}

void PictureView::LoadPicture()
{
    if (!pixels_.isNull())
        return;
    pixels_ = ToScreenFormat(ToImage(
        zibrac::DecodeJpeg(BytesOf(stream_), size_t(stream_.size()), zibrac::JpegPixels::Rgb32)));
    update();
}

void PictureView::UnloadPicture()
{
    pixels_ = QPixmap();
}

void PictureView::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        if (pixels_.isNull())
            painter.fillRect(event->rect(), palette().color(QPalette::Window));
        else
            painter.drawPixmap(event->rect().topLeft(), pixels_, event->rect());
    }
    emit Painted();
}

// A click is a left press and its release on the picture, whatever the other buttons do
// meanwhile; the release that ends a double click is not a click of its own.
void PictureView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pressed_ = true;
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit OnClick();
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = false;
    emit OnDblClick();
}
