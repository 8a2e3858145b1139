// SPDX-License-Identifier: GPL-3.0-or-later
// The animated-picture control shows every frame a GIF holds, pixel for pixel as Qt's own
// reader gives it, in its order and for its time, and plays it as often as the file says; a
// picture of one frame is made ready once and then rests; the screen shows each frame where
// it lies and the parent around it; and the play area paints the same pixels whatever part
// of it a repaint reaches.
#include "support/gif_of_frames.h"
#include "ui/pictures/ani_gif.h"
#include "ui/pictures/embedded_pictures.h"
#include "ui/platform/bevel_panel.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QScreen>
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

QByteArray Bytes(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Counts the control's paintings.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& watched) { watched.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// What the window system was last given to show of the window: its own painting, not a
// fresh one made for the asking.
QImage OnScreen(QWidget& window)
{
    return window.screen()->grabWindow(window.winId()).toImage();
}

} // namespace

class AnimatedPictureTest : public QObject {
    Q_OBJECT

private slots:
    void TheBannerShowsEveryFrameOfItsFileInTurnThenPlaysAgain();
    void APicturePlaysAsOftenAsItsFileSays_data();
    void APicturePlaysAsOftenAsItsFileSays();
    void EveryPixelShowsAsTheFileHasIt();
    void EveryFrameShowsInItsTurnForItsOwnTimeHoweverLikeAnother();
    void ASinglePictureStaysAsShownWhateverItsLooping_data();
    void ASinglePictureStaysAsShownWhateverItsLooping();
    void TheScreenShowsEachFrameWhereItLiesAndTheParentAroundIt();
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

void AnimatedPictureTest::EveryFrameShowsInItsTurnForItsOwnTimeHoweverLikeAnother()
{
    // Five frames alike but for one pixel or their colours, one of them shown a long time: a
    // frame kept once for two alike would show for its twin's time, and a likeness judged on
    // the colour indices alone would merge frames of other colours.
    const std::vector<uint32_t> colours { 0x000000, 0xFF0000, 0x00FF00, 0x0000FF };
    const std::vector<uint8_t> pixels { 0, 1, 2, 3, 1, 2, 3, 0, 2, 3, 0, 1 };
    std::vector<uint8_t> onePixelOff = pixels;
    onePixelOff.back() = 2;
    const std::vector<uint32_t> swapped { 0x000000, 0x00FF00, 0xFF0000, 0x0000FF };
    const std::vector<IndexedFrame> written {
        { colours, pixels, 2 },
        { colours, pixels, 40 }, // the same picture again, for a longer time
        { colours, onePixelOff, 2 },
        { swapped, pixels, 2 }, // the same indices in other colours
        { colours, pixels, 2 },
    };
    const QByteArray gif = Bytes(GifOfIndexedFrames(4, 3, written, -1));
    const std::vector<QImage> frames = FramesOf(gif);
    QCOMPARE(frames.size(), written.size());
    QVERIFY(frames[2] != frames[0] && frames[3] != frames[0]);
    TAniGIF control;
    control.LoadGIFData(gif, QStringLiteral("alike.gif"));
    std::vector<QImage> shown { control.CurrentFrame().toImage() };
    std::vector<qint64> shownForMs;
    qint64 key = control.CurrentFrame().cacheKey();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000 && shown.size() < written.size()) {
        QTest::qWait(1);
        if (const QPixmap frame = control.CurrentFrame(); frame.cacheKey() != key) {
            key = frame.cacheKey();
            shownForMs.push_back(clock.restart());
            shown.push_back(frame.toImage());
        }
    }
    QCOMPARE(shown.size(), frames.size());
    for (size_t i = 0; i < shown.size(); ++i)
        QVERIFY2(shown[i] == frames[i], qPrintable(QString::number(i)));
    // A timer may wake a little early, never a great deal.
    QVERIFY2(shownForMs[1] >= 360, qPrintable(QString::number(shownForMs[1])));
}

void AnimatedPictureTest::ASinglePictureStaysAsShownWhateverItsLooping_data()
{
    QTest::addColumn<int>("loops");
    QTest::newRow("for ever") << 0;
    QTest::newRow("twice more") << 2;
    QTest::newRow("no looping said") << -1;
}

void AnimatedPictureTest::ASinglePictureStaysAsShownWhateverItsLooping()
{
    QFETCH(int, loops);
    const IndexedFrame still { { 0xFF0000, 0x0000FF }, { 0, 1, 1, 0 }, 2 };
    const QByteArray gif = Bytes(GifOfIndexedFrames(2, 2, { still }, loops));
    TAniGIF control;
    control.resize(20, 20);
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    PaintCounter counter(control);
    control.LoadGIFData(gif, QStringLiteral("still.gif"));
    QVERIFY2(
        QTest::qWaitFor([&] { return counter.paints > 0; }, 2000), "the picture never painted");
    QTest::qWait(50); // its first delay over
    const qint64 converted = control.CurrentFrame().cacheKey();
    counter.paints = 0;
    // Twenty-five delays: a looping picture would come round that often.
    QTest::qWait(500);
    QCOMPARE(control.CurrentFrame().cacheKey(), converted);
    QCOMPARE(counter.paints, 0);
    QCOMPARE(control.CurrentFrame().toImage(), FramesOf(gif).front());
}

void AnimatedPictureTest::TheScreenShowsEachFrameWhereItLiesAndTheParentAroundIt()
{
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette background = parent.palette();
    background.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    parent.setPalette(background);
    parent.resize(100, 60);
    TAniGIF control(&parent);
    control.setGeometry(10, 10, 80, 40);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // Three small frames in a larger control, each a colour of its own, for ever.
    const std::vector<uint32_t> colours { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00 };
    std::vector<IndexedFrame> written;
    for (uint8_t frame = 0; frame < 3; ++frame)
        written.push_back({ colours, std::vector<uint8_t>(6 * 4, frame), 5 });
    written[1].indices[6 * 3 + 5] = 3; // the bottom right corner of the second
    const QByteArray gif = Bytes(GifOfIndexedFrames(6, 4, written, 0));
    control.LoadGIFData(gif, QStringLiteral("small.gif"));
    const QRgb grey = qRgb(0x80, 0x80, 0x80);
    for (size_t passed = 0; passed < 2 * written.size(); ++passed) {
        const size_t frame = passed % written.size();
        const QRgb colour = 0xFF000000 | colours[frame];
        const QRgb corner = frame == 1 ? 0xFF000000 | colours[3] : colour;
        QImage screen;
        const bool shown = QTest::qWaitFor(
            [&] {
                screen = OnScreen(parent);
                return screen.pixel(10, 10) == colour && screen.pixel(15, 13) == corner;
            },
            2000);
        QVERIFY2(shown,
            qPrintable(QStringLiteral("frame %1 never came on screen: %2 and %3 at its corners")
                           .arg(frame)
                           .arg(screen.pixel(10, 10), 8, 16)
                           .arg(screen.pixel(15, 13), 8, 16)));
        for (const QPoint around : { QPoint(5, 5), QPoint(16, 10), QPoint(10, 14), QPoint(89, 49) })
            QCOMPARE(screen.pixel(around), grey);
    }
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
