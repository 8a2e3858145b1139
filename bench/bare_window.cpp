// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt Widgets program to set the game beside, as a plain Qt program would be written:
// one window of the main window's size holding as many controls of the same kinds, with
// push buttons where the game has its own. A level button shows that level's picture,
// loaded from its JPEG at the click, in a borderless window of its own, centred, that a
// click closes and deletes. "Go" moves a 42 x 42 picture every 10 ms and writes five
// labels at every tick; "Stop" stops it. Given a GIF file (bare_window BANNER), it plays it
// at the game's banner's place, as a plain Qt program plays one: a movie on a label.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMovie>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

namespace {

class PictureWindow : public QLabel {
public:
    explicit PictureWindow(const QString& file)
    {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_DeleteOnClose);
        setPixmap(QPixmap::fromImage(QImage(file)));
        setFixedSize(pixmap().size());
        move(screen()->geometry().center() - rect().center());
    }

protected:
    void mousePressEvent(QMouseEvent*) override { close(); }
};

QPushButton* Button(QWidget* window, const QString& text, const QRect& place)
{
    auto* button = new QPushButton(text, window);
    button->setGeometry(place);
    return button;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(704, 500);
    auto* panel = new QFrame(&window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(16, 96, 513, 337);
    auto* banner = new QLabel(panel);
    banner->setGeometry(56, 120, 457, 217);
    banner->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QMovie movie;
    if (argc > 1) {
        movie.setFileName(QString::fromLocal8Bit(argv[1]));
        banner->setMovie(&movie);
        movie.start();
    }
    auto* target = new QLabel(panel);
    target->setGeometry(208, 112, 42, 42);
    target->setStyleSheet(QStringLiteral("background: #3c3"));
    QList<QLabel*> labels;
    for (int i = 0; i < 16; ++i) {
        labels << new QLabel(QStringLiteral("Label %1").arg(i), &window);
        labels.back()->setGeometry(560, 140 + i * 9, 140, 9);
    }
    QPushButton* go = Button(&window, QStringLiteral("Go"), { 544, 48, 89, 33 });
    QPushButton* stop = Button(&window, QStringLiteral("Stop"), { 544, 88, 89, 33 });
    Button(&window, QStringLiteral("Infos"), { 544, 8, 89, 25 });
    Button(&window, QStringLiteral("Quitter"), { 544, 408, 129, 41 });
    Button(&window, QStringLiteral("Code"), { 544, 288, 129, 25 });
    const QRect levelPlaces[] = { { 536, 360, 49, 17 }, { 584, 360, 49, 17 }, { 632, 360, 49, 17 },
        { 536, 376, 49, 17 }, { 584, 376, 49, 17 } };
    for (int level = 1; level <= 5; ++level) {
        QPushButton* button
            = Button(&window, QStringLiteral("Niveau %1").arg(level), levelPlaces[level - 1]);
        QObject::connect(button, &QPushButton::clicked, [level] {
            (new PictureWindow(QStringLiteral(ZIBRAC_PICTURES_DIR "/level%1.jpg").arg(level)))
                ->show();
        });
    }
    (new QSlider(Qt::Horizontal, &window))->setGeometry(216, 440, 297, 25);
    (new QLineEdit(&window))->setGeometry(552, 320, 113, 21);
    (new QPlainTextEdit(&window))->hide();
    (new QPlainTextEdit(&window))->hide();

    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    int ticks = 0, dx = 3, dy = 3;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        ++ticks;
        QPoint place = target->pos() + QPoint(dx, dy);
        if (place.x() <= 0 || place.x() >= 471)
            dx = -dx;
        if (place.y() <= 0 || place.y() >= 295)
            dy = -dy;
        target->move(place);
        labels[0]->setText(QStringLiteral("Réussite : %1%").arg(ticks / 100));
        labels[1]->setText(QStringLiteral("Score : %1 points").arg(ticks / 50));
        labels[2]->setText(QStringLiteral("Cadence : %1 tirs/sec.").arg(ticks / 300));
        labels[3]->setText(QStringLiteral("Vous avez effectues %1 tirs...").arg(ticks / 200));
        labels[4]->setText(QStringLiteral("Vous avez eu %1 fois la cible...").arg(ticks / 400));
    });
    QObject::connect(go, &QPushButton::clicked, [&] { tick.start(10); });
    QObject::connect(stop, &QPushButton::clicked, [&] { tick.stop(); });
    window.move(window.screen()->geometry().center() - window.rect().center());
    window.show();
    return application.exec();
}
