// SPDX-License-Identifier: GPL-3.0-or-later
// The animated-picture control shows every frame a GIF holds, pixel for pixel as Qt's own
// reader gives it, in its order and for its time, and plays it as often as the file says;
// and the play area paints the same pixels whatever part of it a repaint reaches.
#include "ui/pictures/ani_gif.h"
#include "ui/pictures/embedded_pictures.h"
#include "ui/platform/bevel_panel.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

// The frames as a player sees them: each one painted onto the screen's kind of picture.
std::vector<QImage> FramesOf(const QByteArray& gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
        frames.push_back(QPixmap::fromImage(frame).toImage());
    return frames;
}

// The frames the control shows, one entry each time it shows another, for that long.
std::vector<QImage> WatchFrames(const TAniGIF& control, int milliseconds, size_t atMost)
{
    std::vector<QImage> shown { control.CurrentFrame().toImage() };
    qint64 key = control.CurrentFrame().cacheKey();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds && shown.size() < atMost) {
        QTest::qWait(1);
        const QPixmap frame = control.CurrentFrame();
        if (frame.cacheKey() != key) {
            key = frame.cacheKey();
            shown.push_back(frame.toImage());
        }
    }
    return shown;
}

// The codes of a frame's pixels in a GIF's compression with two-bit colours: a clear code
// before every pixel keeps every code three bits long. Lowest bits first.
QByteArray PixelCodes(const std::vector<int>& pixels)
{
    constexpr int kClear = 4, kEnd = 5;
    std::vector<int> codes;
    for (const int pixel : pixels)
        codes.insert(codes.end(), { kClear, pixel });
    codes.push_back(kEnd);
    QByteArray bytes((int(codes.size()) * 3 + 7) / 8, '\0');
    for (size_t i = 0; i < codes.size(); ++i)
        for (int bit = 0; bit < 3; ++bit)
            if (codes[i] >> bit & 1)
                bytes[int(i * 3 + bit) / 8]
                    = char(bytes[int(i * 3 + bit) / 8] | 1 << ((i * 3 + bit) % 8));
    return bytes;
}

// A GIF of frames of `width` pixels a row, each pixel one of four colours (0 black, red,
// green, blue), shown for the hundredths given, with a transparent colour or none (-1), and
// looping as given: no application extension when loops is negative.
QByteArray GifOf(const std::vector<std::vector<int>>& frames, int width, int hundredths, int loops,
    int transparent = -1)
{
    const int height = int(frames.front().size()) / width;
    QByteArray gif("GIF89a");
    gif.append(char(width)).append('\0').append(char(height)).append('\0');
    gif.append("\x81\x00\x00", 3); // four colours
    gif.append("\x00\x00\x00\xff\x00\x00\x00\xff\x00\x00\x00\xff", 12);
    if (loops >= 0) {
        gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
        gif.append(char(loops & 0xff)).append(char(loops >> 8)).append('\0');
    }
    for (const std::vector<int>& pixels : frames) {
        gif.append("\x21\xf9\x04", 3).append(char(transparent >= 0 ? 1 : 0));
        gif.append(char(hundredths)).append('\0').append(char(std::max(transparent, 0)));
        gif.append('\0');
        gif.append("\x2c\x00\x00\x00\x00", 5).append(char(width)).append('\0');
        gif.append(char(height)).append('\0').append('\0');
        const QByteArray codes = PixelCodes(pixels);
        gif.append('\x02').append(char(codes.size())).append(codes).append('\0');
    }
    gif.append(';');
    return gif;
}

} // namespace

class AnimatedPictureTest : public QObject {
    Q_OBJECT

private slots:
    void TheBannerShowsEveryFrameOfItsFileInTurnThenPlaysAgain();
    void APicturePlaysAsOftenAsItsFileSays_data();
    void APicturePlaysAsOftenAsItsFileSays();
    void EveryPixelShowsAsTheFileHasIt();
    void ThePlayAreaPaintsTheSamePixelsWhateverARepaintReaches();
};

void AnimatedPictureTest::TheBannerShowsEveryFrameOfItsFileInTurnThenPlaysAgain()
{
    const std::vector<QImage> frames = FramesOf(EmbeddedBannerBytes());
    QCOMPARE(frames.size(), size_t(30));
    TAniGIF banner;
    banner.LoadGIFData(EmbeddedBannerBytes(), QStringLiteral("Animation1.gif"));
    // A cycle lasts three seconds; the first frame comes back after the thirtieth.
    const std::vector<QImage> shown = WatchFrames(banner, 8000, frames.size() + 2);
    QCOMPARE(shown.size(), frames.size() + 2);
    for (size_t i = 0; i < shown.size(); ++i)
        QVERIFY2(shown[i] == frames[i % frames.size()], qPrintable(QString::number(i)));
}

void AnimatedPictureTest::APicturePlaysAsOftenAsItsFileSays_data()
{
    QTest::addColumn<int>("loops");
    QTest::addColumn<int>("passes"); // 0: for ever
    QTest::newRow("no looping said") << -1 << 1;
    QTest::newRow("once more") << 1 << 2;
    QTest::newRow("twice more") << 2 << 3;
    QTest::newRow("for ever") << 0 << 0;
}

void AnimatedPictureTest::APicturePlaysAsOftenAsItsFileSays()
{
    QFETCH(int, loops);
    QFETCH(int, passes);
    const std::vector<std::vector<int>> colours { { 1 }, { 2 }, { 3 } };
    const QByteArray gif = GifOf(colours, 1, 3, loops);
    const std::vector<QImage> frames = FramesOf(gif);
    QCOMPARE(frames.size(), colours.size());
    TAniGIF control;
    control.LoadGIFData(gif, QStringLiteral("colours.gif"));
    // Five passes' time: a picture that stops has stopped long before.
    const std::vector<QImage> shown = WatchFrames(control, 5 * 3 * 30 + 300, 5 * 3);
    if (passes == 0) {
        QCOMPARE(shown.size(), size_t(5 * 3));
    } else {
        QCOMPARE(shown.size(), size_t(passes) * colours.size());
        QCOMPARE(control.CurrentFrame().toImage(), frames.back()); // the last frame stays
    }
    for (size_t i = 0; i < shown.size(); ++i)
        QVERIFY2(shown[i] == frames[i % frames.size()], qPrintable(QString::number(i)));
}

void AnimatedPictureTest::EveryPixelShowsAsTheFileHasIt()
{
    // Transparent pixels (black here) where a row begins, ends and in the middle; rows that
    // begin with another colour than the one before.
    const QByteArray gif = GifOf({ { 1, 2, 0, 2, 0, 3, 3, 1, 0, 0, 1, 2 } }, 4, 100, -1, 0);
    const std::vector<QImage> frames = FramesOf(gif);
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(qAlpha(frames.front().pixel(0, 1)), 0);
    TAniGIF control;
    control.LoadGIFData(gif, QStringLiteral("pixels.gif"));
    QCOMPARE(control.CurrentFrame().toImage(), frames.front());
}

void AnimatedPictureTest::ThePlayAreaPaintsTheSamePixelsWhateverARepaintReaches()
{
    BevelPanel panel;
    panel.resize(513, 337);
    panel.setEnabled(false); // as between rounds: never greyed
    const QImage whole = panel.grab().toImage();
    const QPalette& colours = panel.palette();
    const QRgb light = colours.color(QPalette::Active, QPalette::Light).rgb();
    const QRgb dark = colours.color(QPalette::Active, QPalette::Dark).rgb();
    // The raised outer bevel and the lowered inner one, where their lines cross.
    QCOMPARE(whole.pixel(0, 0), light);
    QCOMPARE(whole.pixel(512, 0), dark);
    QCOMPARE(whole.pixel(0, 336), dark);
    QCOMPARE(whole.pixel(1, 1), dark);
    QCOMPARE(whole.pixel(511, 1), light);
    QCOMPARE(whole.pixel(1, 335), light);
    QCOMPARE(whole.pixel(200, 100), colours.color(QPalette::Active, QPalette::Window).rgb());
    const QRect parts[] = { { 0, 0, 10, 10 }, { 505, 330, 8, 7 }, { 100, 100, 50, 50 },
        { 0, 150, 3, 40 }, { 300, 0, 40, 2 }, { 511, 10, 2, 300 }, { 1, 335, 511, 2 },
        { 200, 1, 1, 1 }, { -5, -5, 20, 400 } };
    for (const QRect& part : parts) {
        const QRect reached = part & panel.rect();
        QVERIFY2(panel.grab(reached).toImage() == whole.copy(reached),
            qPrintable(QStringLiteral("%1, %2, %3 x %4")
                           .arg(part.x())
                           .arg(part.y())
                           .arg(part.width())
                           .arg(part.height())));
    }
}

QTEST_MAIN(AnimatedPictureTest)
#include "animated_picture_test.moc"
