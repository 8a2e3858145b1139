// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QMovie>
#include <QWidget>
#include <memory>

// The animated-picture control: plays a GIF file by itself at the control's place and size,
// looping as the file says and transparent where the file says, so whatever lies behind it
// shows through. A press of any mouse button on it is reported by OnMouseDown and goes no
// further, so the control behind it never sees that press.
class TAniGIF : public QWidget {
    Q_OBJECT

public:
    explicit TAniGIF(QWidget* parent = nullptr);
    ~TAniGIF() override;

    // Reads the file whole and starts playing it. A file that cannot be read, is not a GIF,
    // holds damaged data, is too large to show or is refused by the decoder raises an error
    // naming the file and giving the reason, and the control keeps showing what it showed
    // before.
    void LoadGIFFile(const QString& FileName);

    // Starts playing a picture held in memory, checked as a file's would be; the name is
    // the one errors give.
    void LoadGIFData(QByteArray bytes, const QString& name);

    // Asks for a repaint at the next painting, without painting now.
    void Invalidate() { update(); }

    // The frame on show, for tests and tools that look at what a player sees.
    QPixmap CurrentFrame() const;

signals:
    void OnMouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The movie reads from the buffer, which reads from the bytes: they go together.
    struct Playing {
        QByteArray bytes;
        QBuffer buffer;
        QMovie movie;
    };
    std::unique_ptr<Playing> playing_;
};
