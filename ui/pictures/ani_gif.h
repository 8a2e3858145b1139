// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QWidget>
#include <memory>

// The animated-picture control: plays a GIF file by itself at the control's place and size,
// looping as the file says and transparent where the file says, so whatever lies behind it
// shows through. A press of any mouse button on it is reported by OnMouseDown and goes no
// further, so the control behind it never sees that press.
//
// Each frame is decoded once, as it is first played, and kept as a palette picture (a GIF's
// frame has no more than 256 colours): looping replays them without decoding again, at a
// quarter of the memory of 32-bit frames. Only the frame on show is kept ready to paint, and
// only where the frames lie is painted again. A picture of a single frame is made ready once
// and stays, however often its file says to loop.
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
    struct Playing;
    void ShowNextFrame();

    std::unique_ptr<Playing> playing_;
};
