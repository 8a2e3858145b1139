// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rewards/picture_view.h"

#include "core/rewards/jpeg_picture.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <cstring>

namespace {

QByteArray ReadResource(const QString& resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The picture %s is missing from the program", qPrintable(resource));
    return file.readAll();
}

const uint8_t* BytesOf(const QByteArray& stream)
{
    return reinterpret_cast<const uint8_t*>(stream.constData());
}

QImage ToImage(const zibrac::DecodedJpeg& decoded)
{
    QImage image(decoded.width, decoded.height, QImage::Format_RGB888);
    const size_t rowBytes = size_t(decoded.width) * 3;
    for (int row = 0; row < decoded.height; ++row)
        std::memcpy(image.scanLine(row), decoded.rgb.data() + row * rowBytes, rowBytes);
    return image;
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
    image_ = QImage();
    const zibrac::JpegHeader header
        = zibrac::ReadJpegHeader(BytesOf(stream_), size_t(stream_.size()));
    setFixedSize(header.width, header.height);
}

void PictureView::LoadPicture()
{
    if (!image_.isNull())
        return;
    image_ = ToImage(zibrac::DecodeJpeg(BytesOf(stream_), size_t(stream_.size())));
    update();
}

void PictureView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (image_.isNull())
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
    else
        painter.drawImage(event->rect().topLeft(), image_, event->rect());
}

void PictureView::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a left press and its release on the picture; the release that ends a
    // double click is not a click of its own.
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit OnClick();
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressed_ = false;
    if (event->button() == Qt::LeftButton)
        emit OnDblClick();
}
