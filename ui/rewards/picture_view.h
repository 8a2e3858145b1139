// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QWidget>

// A reward window's picture: a JPEG carried in the program, at the window's origin and
// exactly the picture's size. Its size comes from the picture's header when the window is
// built; the pixels are decoded, and converted to the screen's format, when the window is
// opened, so the windows built at start-up and never shown cost no decoding, and they can
// be let go while the window is hidden. A left click and a double click are reported, and so
// is every painting.
class PictureView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString picture READ Picture WRITE SetPicture)

public:
    explicit PictureView(QWidget* parent = nullptr);

    // The resource holding the JPEG stream. Reads its header and takes the picture's size;
    // a damaged header raises the decoder's error.
    QString Picture() const { return resource_; }
    void SetPicture(const QString& resource);

    // Decodes the picture if that is not done yet; a damaged picture raises the decoder's
    // error and leaves the view empty.
    void LoadPicture();
    // Lets the pixels go; the next LoadPicture decodes them again.
    void UnloadPicture();
    // The pixels painted, in the screen's format; none until LoadPicture.
    const QPixmap& Pixels() const { return pixels_; }

signals:
    void OnClick();
    void OnDblClick();
    // The view has painted itself (into the window's backing store, not yet on screen).
    void Painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString resource_;
    QByteArray stream_;
    QPixmap pixels_;
    bool pressed_ = false;
};
