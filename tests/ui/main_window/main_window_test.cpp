// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the player meets it: its controls, its start-up, its activation, its
// message boxes, the error box and the ways it closes.
#include "support/game_session.h"
#include "ui/main_window/main_window.h"
#include "ui/platform/game_timer.h"
#include "ui/platform/message_box.h"
#include "ui/rewards/reward_forms.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWindow>

// Looks the main window's widgets up by object name and compares their properties with the
// designed ones, then drives a few of them by key or click. Each test builds its own GameSession
// and the class has no fields, so nothing passes from one test to the next through it. The layout
// test runs once for each row of its data function. Tests that depend on visibility, focus or
// input use the default session, while those that pass false mostly read geometry, captions and
// pointers.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ControlsSitWhereTheyAreDesigned_data();
    void ControlsSitWhereTheyAreDesigned();
    void StartSettings();
    void EnterPressesOnlyTheFocusedButton();
    void CaptionsFitInsideTheirControls();
    void TabOrderStartsOnGoAndSkipsThePlayArea();
    void WindowIsFixedCentredAndTitled();
    void WindowsAreCreatedInTheirOrder();
    void EveryCaptionReachesTheAccessibilityTree();
};

void MainWindowTest::ControlsSitWhereTheyAreDesigned_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    // The name is both the row's tag in the test log and the object name looked up later, so it
    // must match the widget exactly. Captions go through UTF-8 because some have accents. A label,
    // button or edit listed without a text is expected to be empty.
    const auto row = [](const char* name, const char* kind, QRect geometry, const char* text = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << geometry
                            << QString::fromUtf8(text);
    };
    // Positions count from the parent widget's corner, as QWidget::geometry() does, so a control
    // inside Panel1 is measured from the panel and not from the window.
    row("Panel1", "BevelPanel", { 16, 96, 513, 337 });
    row("Image2", "TAniGIF", { 56, 120, 457, 217 });
    row("Image1", "TAniGIF", { 208, 112, 42, 42 });
    row("Label1", "QLabel", { 64, 32, 265, 21 });
    row("Label2", "QLabel", { 64, 48, 273, 21 });
    row("Label15", "QLabel", { 64, 64, 273, 21 });
    row("Label12", "QLabel", { 336, 32, 177, 25 });
    row("Label13", "QLabel", { 336, 48, 177, 25 });
    row("Label14", "QLabel", { 336, 64, 177, 25 });
    row("Label3", "QLabel", { 544, 152, 97, 17 });
    row("Label4", "QLabel", { 544, 168, 97, 17 });
    row("Label6", "QLabel", { 544, 184, 106, 17 });
    row("Label5", "QLabel", { 544, 200, 97, 17 });
    row("Label16", "QLabel", { 544, 216, 153, 17 });
    row("Label7", "QLabel", { 547, 240, 126, 25 });
    row("Button6", "QPushButton", { 544, 8, 89, 25 }, "Infos...");
    row("Button1", "QPushButton", { 544, 48, 89, 33 }, "Go Go Go !!!");
    row("Button2", "QPushButton", { 544, 88, 89, 33 }, "Stop");
    row("Button3", "QPushButton", { 544, 408, 129, 41 }, "Quitter");
    row("Label8", "QLabel", { 56, 448, 150, 13 }, "Choix du niveau de difficultées :");
    row("TrackBar1", "QSlider", { 216, 440, 297, 25 });
    row("Label9", "QLabel", { 208, 472, 28, 13 }, "Facile");
    row("Label10", "QLabel", { 320, 472, 60, 13 }, "Intermédiaire");
    row("Label11", "QLabel", { 448, 472, 106, 13 }, "Malade de la gachette");
    row("Button10", "QPushButton", { 544, 288, 129, 25 }, "Code de fin du niveau");
    row("Edit1", "QLineEdit", { 552, 320, 113, 21 });
    row("Button4", "QPushButton", { 536, 360, 49, 17 }, "Niveau 1");
    row("Button5", "QPushButton", { 584, 360, 49, 17 }, "Niveau 2");
    row("Button7", "QPushButton", { 632, 360, 49, 17 }, "Niveau 3");
    row("Button8", "QPushButton", { 536, 376, 49, 17 }, "Niveau 4");
    row("Button9", "QPushButton", { 584, 376, 49, 17 }, "Niveau 5");
    row("Memo1", "QPlainTextEdit", { 8, 464, 65, 33 });
    row("Memo2", "QPlainTextEdit", { 72, 464, 65, 33 });
}

void MainWindowTest::ControlsSitWhereTheyAreDesigned()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    GameSession game(false);
    // The search is recursive, so it also finds controls nested in the panel. A missing one gives
    // null, and the check below ends the row before the pointer is used.
    auto* widget = game.Main().findChild<QWidget*>(name);
    QVERIFY(widget);
    // This compares the exact class name, so a subclass with its own Q_OBJECT would fail here
    // although the casts below would accept it.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    // The difficulty's labels are sized to their text; the others keep their designed size.
    if (kind == QLatin1String("QLabel") && !text.isEmpty())
        QCOMPARE(widget->pos(), geometry.topLeft());
    else
        QCOMPARE(widget->geometry(), geometry);
    // The cast gives null for other kinds, so at most one of the three text checks runs. The two
    // memos get none.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QCOMPARE(button->text(), text);
    if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QCOMPARE(edit->text(), text);
    // Covers the panel and its direct children. A child without a cursor of its own reports its
    // parent's, so setting the cross on the panel is enough.
    const bool inPlayArea = name == QLatin1String("Panel1")
        || widget->parent()->objectName() == QLatin1String("Panel1");
    if (inPlayArea)
        QCOMPARE(widget->cursor().shape(), Qt::CrossCursor);
}

void MainWindowTest::StartSettings()
{
    GameSession game;
    QVERIFY(!game.Find<QWidget>("Panel1")->isEnabled());
    QVERIFY(!game.Find<QWidget>("Image1")->isVisible()); // hidden until the first round
    QVERIFY(game.Find<QWidget>("Image2")->isVisible());
    QVERIFY(!game.Find<QWidget>("Memo1")->isVisible());
    QVERIFY(!game.Find<QWidget>("Memo2")->isVisible());

    auto* trackBar = game.Find<QSlider>("TrackBar1");
    QCOMPARE(trackBar->minimum(), 0);
    QCOMPARE(trackBar->maximum(), 4);
    QCOMPARE(trackBar->value(), 0);
    QCOMPARE(trackBar->tickInterval(), 1);
    QCOMPARE(trackBar->tickPosition(), QSlider::TicksBelow);
    QVERIFY(trackBar->isEnabled());
    // The code box takes far longer texts than any code, but not a paste so long that
    // laying it out again at every cursor blink would keep the game busy.
    QCOMPARE(game.Find<QLineEdit>("Edit1")->maxLength(), 1024);

    const struct {
        const char* name;
        int interval;
    } timers[] = { { "Timer1", 10 }, { "Timer2", 1000 }, { "Timer3", 40000 } };
    for (const auto& timer : timers) {
        GameTimer* found = game.Timer(timer.name);
        QCOMPARE(found->Interval(), timer.interval);
        QVERIFY(!found->Enabled());
    }
    for (const char* label : { "Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
             "Label12", "Label13", "Label14", "Label15", "Label16" })
        QVERIFY2(game.Find<QLabel>(label)->text().isEmpty(), label);
}

void MainWindowTest::EnterPressesOnlyTheFocusedButton()
{
    GameSession game;
    // Whether Timer1 runs tells whether a round is on.
    GameTimer* timer = game.Timer("Timer1");
    // No default button: Enter and Escape in the code box press nothing.
    auto* edit = game.Find<QLineEdit>("Edit1");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!timer->Enabled());
    QVERIFY(game.Boxes().Texts().isEmpty());
    // Enter on "Go Go Go !!!" starts a round; Space on "Stop" ends it.
    auto* go = game.Find<QPushButton>("Button1");
    go->setFocus();
    QTest::keyClick(go, Qt::Key_Return);
    QVERIFY(timer->Enabled());
    auto* stop = game.Find<QPushButton>("Button2");
    stop->setFocus();
    QTest::keyClick(stop, Qt::Key_Space);
    QVERIFY(!timer->Enabled());
}

void MainWindowTest::CaptionsFitInsideTheirControls()
{
    GameSession game(false);
    for (QPushButton* button : game.Main().findChildren<QPushButton*>()) {
        // Leaves four pixels beyond the text. A level button 49 pixels wide can therefore hold a
        // caption of at most 45.
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 4;
        QVERIFY2(needed <= button->width(), qPrintable(button->objectName()));
        QVERIFY2(
            button->fontMetrics().height() <= button->height(), qPrintable(button->objectName()));
    }
    for (const char* name : { "Label8", "Label9", "Label10", "Label11" }) {
        auto* label = game.Find<QLabel>(name);
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), name);
    }
    // Grown to their text, they still keep clear of their neighbours.
    QVERIFY(
        game.Find<QWidget>("Label8")->geometry().right() < game.Find<QWidget>("TrackBar1")->x());
    // right() is the last pixel inside, x + width - 1, so touching neighbours still pass. Label10
    // starts at 320 and Label11 at 448, so Label10 may grow to 128 pixels: 320 + 128 - 1 = 447.
    QVERIFY(game.Find<QWidget>("Label10")->geometry().right() < game.Find<QWidget>("Label11")->x());
    QVERIFY(game.Find<QWidget>("Label11")->geometry().right() < game.Main().width());
}

void MainWindowTest::TabOrderStartsOnGoAndSkipsThePlayArea()
{
    GameSession game;
    QCOMPARE(game.Main().focusWidget(), game.Find<QWidget>("Button1"));
    // Not the order on screen: Button6 sits at the top of the window but follows Button5 here.
    const QStringList expected = { "Button1", "Button2", "Button3", "TrackBar1", "Button4",
        "Button5", "Button6", "Button7", "Button8", "Button9", "Edit1", "Button10" };
    QStringList order;
    QWidget* widget = game.Find<QWidget>("Button1");
    // The focus chain is a ring through all the window's widgets, labels and hidden ones included.
    // The walk starts on its own end mark, so the test must come after the step.
    do {
        // The memos drop out because they are hidden. Being disabled is not asked, so Panel1 must
        // stay out by its focus policy.
        if (widget->focusPolicy() & Qt::TabFocus && widget->isVisible())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != game.Find<QWidget>("Button1"));
    QCOMPARE(order, expected);
}

void MainWindowTest::WindowIsFixedCentredAndTitled()
{
    GameSession game;
    TForm1& main = game.Main();
    QCOMPARE(main.windowTitle(), QStringLiteral("Jeu de Zibrac à la Grimbalou..."));
    QCOMPARE(main.size(), QSize(704, 500));
    QCOMPARE(main.minimumSize(), QSize(704, 500));
    QCOMPARE(main.maximumSize(), QSize(704, 500));
    QCOMPARE(main.font().pixelSize(), 11);
    QVERIFY(!main.windowIcon().isNull());
    // Centred to the pixel: with no frame here, the window's middle pixel is the screen's.
    QCOMPARE(main.frameGeometry().center(), main.screen()->availableGeometry().center());
    QCOMPARE(Application().Title(), QStringLiteral("Jeu de Zibrac"));
}

void MainWindowTest::WindowsAreCreatedInTheirOrder()
{
    GameSession game(false);
    QCOMPARE(Application().MainForm(), Form1.data());
    QVERIFY(Form3.isNull()); // level 2's window is made when first opened
    // The forms have different types, so the list's element type is spelled out to convert each to
    // QWidget*.
    for (QWidget* reward : std::initializer_list<QWidget*> { Form2, Form4, Form5, Form6 }) {
        QVERIFY(reward);
        QVERIFY(!reward->isVisible());
        QVERIFY(reward->windowFlags() & Qt::FramelessWindowHint);
    }
}

void MainWindowTest::EveryCaptionReachesTheAccessibilityTree()
{
    GameSession game;
    game.Click("Button2"); // a report, so the labels have texts to read
    for (QWidget* widget : game.Main().findChildren<QWidget*>()) {
        QString text;
        if (auto* button = qobject_cast<QPushButton*>(widget))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        // A report at 0 seconds leaves Label7 and Label16 empty, so they are skipped here.
        if (text.isEmpty())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(accessible, qPrintable(widget->objectName()));
        // Qt strips a mnemonic ampersand from a button's accessible name, so a caption with one
        // would not match.
        QCOMPARE(accessible->text(QAccessible::Name), text);
    }
}

// The class is declared in a .cpp, so its moc output has to be included below for the slots to be
// found and linked.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
