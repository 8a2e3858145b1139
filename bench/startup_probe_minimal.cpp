// SPDX-License-Identifier: GPL-3.0-or-later
// A minimal Qt Widgets program to set the game's start-up beside: one window of the main
// window's size holding as many controls of the same kinds (16 labels, 10 push buttons, a
// slider, a line edit, two hidden text boxes and a panel with two pictures), shown at once.
#include "startup_probe.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(704, 500);
    auto* panel = new QFrame(&window);
    panel->setGeometry(16, 96, 513, 337);
    new QLabel(panel);
    new QLabel(panel);
    for (int i = 0; i < 16; ++i)
        (new QLabel(QStringLiteral("Label %1").arg(i), &window))->move(560, 10 + i * 14);
    for (int i = 0; i < 10; ++i)
        (new QPushButton(QStringLiteral("Bouton %1").arg(i), &window))->move(540, 250 + i * 24);
    (new QSlider(Qt::Horizontal, &window))->setGeometry(216, 440, 297, 25);
    (new QLineEdit(&window))->setGeometry(552, 320, 113, 21);
    (new QPlainTextEdit(&window))->hide();
    (new QPlainTextEdit(&window))->hide();
    FirstPaintReporter reporter(argv[1]);
    window.installEventFilter(&reporter);
    window.show();
    return application.exec();
}
