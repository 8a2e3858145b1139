// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the game, read through Qt's accessibility interfaces, the
// ones its AT-SPI bridge serves: every control named, the windows frames, the boxes alerts,
// hidden controls absent; and the keyboard reaches everything but the shooting. What the
// game says by itself, the difficulty's name, the round's start and its report, comes as a
// notification in the main window's status bar, which no one sees.
#include "support/game_constants.h"
#include "support/game_session_test.h"
#include "ui/platform/announcer.h"
#include "ui/platform/message_box.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <functional>

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object))
        return accessible;
    test_support::FailCheck(object->objectName() + QStringLiteral(" has no accessible interface"));
    // The application's own interface stands in, so that the test fails on, not crashes.
    return QAccessible::queryAccessibleInterface(qApp);
}

// The name of the control with the keyboard's focus.
QString Focused()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(no control has the focus)");
}

// Waits for the window system to hand the focus over, for at most the time given; the
// caller then compares. (A failing QTRY_ would wait three times as long, to say how late
// the focus came: a focus that never comes would have every case wait past the test's
// time limit.)
constexpr int kFocusWithinMs = 2000;
void WaitForTheFocus(const std::function<bool()>& arrived)
{
    (void)QTest::qWaitFor(arrived, kFocusWithinMs);
}

// The objects a screen reader reaches by walking down from the interface.
QList<QObject*> Tree(QAccessibleInterface* root)
{
    QList<QObject*> reached;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        reached << child->object() << Tree(child);
    }
    return reached;
}

// The parts of the tree that are no widget, the status bar and its notification, have no
// object and so no object name.
QStringList NamesOf(const QList<QObject*>& objects)
{
    QStringList names;
    for (QObject* object : objects) {
        if (object)
            names << object->objectName();
    }
    return names;
}

void Tick(GameTimer* timer, int times = 1)
{
    for (int i = 0; i < times; ++i)
        emit timer->OnTimer();
}

// What a screen reader finds in the window's status bar: the last text said, as the name of
// the status bar's one notification, and nothing else. Empty when the window has none.
QString LastSaid(QWidget& window)
{
    QAccessibleInterface* main = Accessible(&window);
    QAccessibleInterface* bar = main->childCount() ? main->child(main->childCount() - 1) : nullptr;
    if (!bar || bar->role() != QAccessible::StatusBar)
        return {};
    if (bar->childCount() != 1 || bar->child(0)->role() != QAccessible::Notification) {
        test_support::FailCheck(
            QStringLiteral("The status bar holds %1 children, not one notification")
                .arg(bar->childCount()));
        return {};
    }
    return bar->child(0)->text(QAccessible::Name);
}

// Everything a player could see of the program: every window and control on show, with its
// place; and which control has the focus.
struct Screen {
    QStringList shown;
    QWidget* focus;

    static Screen Now()
    {
        Screen screen { {}, QApplication::focusWidget() };
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->isVisible())
                screen.shown << QStringLiteral("%1 %2,%3 %4x%5")
                                    .arg(widget->objectName())
                                    .arg(widget->mapToGlobal(QPoint()).x())
                                    .arg(widget->mapToGlobal(QPoint()).y())
                                    .arg(widget->width())
                                    .arg(widget->height());
        }
        screen.shown.sort();
        return screen;
    }
};

// The report of a round stopped before its clock's first tick: no score, no rate.
const QString kUnplayedReport
    = QStringLiteral("Tirs : 0, Gagnés : 0, Temps : 0 secondes, Réussite : 100%");

// What the track bar is called at each of its positions.
const QStringList kDifficultyNames = { QStringLiteral("Facile"),
    QStringLiteral("Entre Facile et Intermédiaire"), QStringLiteral("Intermédiaire"),
    QStringLiteral("Entre Intermédiaire et Malade de la gachette"),
    QStringLiteral("Malade de la gachette") };

} // namespace

class AccessibilityTest : public GameSessionTest {
    Q_OBJECT

private slots:
    void EveryControlHasANameAndARole_data();
    void EveryControlHasANameAndARole();
    void TheWindowsAreFrames();
    void HiddenControlsAreNotInTheTree();
    void AMessageBoxIsAnAlert();
    void TheDifficultyIsHeardByItsName_data();
    void TheDifficultyIsHeardByItsName();
    void ADifficultyResetByTheGameIsNotSaid();
    void TheRoundIsHeardAtItsStartAndItsEnd_data();
    void TheRoundIsHeardAtItsStartAndItsEnd();
    void SayingLeavesTheScreenAndTheFocusAlone();
    void TheStatusBarHoldsOnlyTheLastTextSaid();
    void ARewardWindowSaysWhatItIsAndHowToCloseIt_data();
    void ARewardWindowSaysWhatItIsAndHowToCloseIt();
    // Last: "Quitter" tells the event loop to end, as the program ends, and every box's
    // loop after it would end as it opens.
    void TheKeyboardPlaysAllButTheShooting();

private:
    // The texts the main window says from now on, in order.
    std::unique_ptr<QSignalSpy> ListenToMain()
    {
        return std::make_unique<QSignalSpy>(&Announcer::Of(game_->Main()), &Announcer::Announced);
    }
    static QStringList Said(const QSignalSpy& spy)
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : spy)
            texts << arguments.at(0).toString();
        return texts;
    }
    void FocusTrackBar();
    void OpenFirstReward();
};

void AccessibilityTest::EveryControlHasANameAndARole_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("spoken");
    const auto row = [](const char* name, QAccessible::Role role, const char* spoken) {
        QTest::newRow(name) << QString::fromLatin1(name) << int(role) << QString::fromUtf8(spoken);
    };
    row("TrackBar1", QAccessible::Slider, "Choix du niveau de difficultées :");
    row("Edit1", QAccessible::EditableText, "Code de fin du niveau");
    row("Panel1", QAccessible::Pane, "Zone de tir");
    row("Image1", QAccessible::Graphic, "Cible");
    row("Image2", QAccessible::Graphic, "Bannière");
}

void AccessibilityTest::EveryControlHasANameAndARole()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, spoken);
    game_->Click("Button1"); // the target is on show during a round
    QAccessibleInterface* control = Accessible(game_->Find<QWidget>(qPrintable(name)));
    QCOMPARE(int(control->role()), role);
    QCOMPARE(control->text(QAccessible::Name), spoken);
    QVERIFY(Tree(Accessible(&game_->Main())).contains(control->object()));
}

void AccessibilityTest::TheWindowsAreFrames()
{
    QAccessibleInterface* main = Accessible(&game_->Main());
    QCOMPARE(main->role(), QAccessible::Window);
    QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Jeu de Zibrac à la Grimbalou..."));
    game_->Find<QLineEdit>("Edit1")->setText(QStringLiteral("trois chandelle"));
    game_->Click("Button10");
    for (const char* button : { "Button4", "Button5", "Button7", "Button8", "Button9" })
        game_->Click(button);
    const QList<TRewardForm*> opened = { Form2, Form3, Form4, Form5, Form6 };
    for (int level = 1; level <= 5; ++level) {
        QAccessibleInterface* window = Accessible(opened.at(level - 1));
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->childCount(), 1);
        QAccessibleInterface* picture = window->child(0);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Image du niveau %1").arg(level));
    }
}

void AccessibilityTest::HiddenControlsAreNotInTheTree()
{
    const QStringList between = NamesOf(Tree(Accessible(&game_->Main())));
    QVERIFY2(!between.contains(QStringLiteral("Memo1")), qPrintable(between.join(' ')));
    QVERIFY(!between.contains(QStringLiteral("Memo2")));
    QVERIFY(!between.contains(QStringLiteral("Image1"))); // the target, hidden between rounds
    QVERIFY(between.contains(QStringLiteral("Image2")));
    QVERIFY(between.contains(QStringLiteral("Button1")));
    game_->Click("Button1");
    QVERIFY(NamesOf(Tree(Accessible(&game_->Main()))).contains(QStringLiteral("Image1")));
    // What the tree leaves out, its parent does not count: the walk up and down agree.
    QAccessibleInterface* main = Accessible(&game_->Main());
    for (int i = 0; i < main->childCount(); ++i)
        QCOMPARE(main->indexOfChild(main->child(i)), i);
    QCOMPARE(main->indexOfChild(Accessible(game_->Find<QWidget>("Memo1"))), -1);
}

void AccessibilityTest::AMessageBoxIsAnAlert()
{
    QString role, name;
    game_->Boxes().WhileOpen([&](MessageDialog& box) {
        QAccessibleInterface* accessible = Accessible(&box);
        role = accessible->role() == QAccessible::AlertMessage ? QStringLiteral("alert")
                                                               : QStringLiteral("other");
        name = accessible->text(QAccessible::Name);
    });
    ShowMessage(QStringLiteral("Bonjour"));
    QCOMPARE(role, QStringLiteral("alert"));
    QCOMPARE(name, QStringLiteral("Jeu de Zibrac"));
}

void AccessibilityTest::TheKeyboardPlaysAllButTheShooting()
{
    TForm1& main = game_->Main();
    // Keys go to the control with the focus; with none, the check below has failed already.
    const auto press = [&](Qt::Key key) {
        if (QWidget* focused = QApplication::focusWidget())
            QTest::keyClick(focused, key);
    };
    const auto tabTo = [&](const char* name) {
        // Back once the window system says so.
        WaitForTheFocus([] { return QApplication::focusWidget() != nullptr; });
        QVERIFY2(QApplication::focusWidget(), "no control has the focus");
        for (int i = 0; i < 20 && QApplication::focusWidget() && Focused() != QLatin1String(name);
             ++i)
            press(Qt::Key_Tab);
        QCOMPARE(Focused(), QString::fromLatin1(name));
    };
    QCOMPARE(Focused(), QStringLiteral("Button1"));
    tabTo("TrackBar1");
    press(Qt::Key_Right);
    QCOMPARE(game_->Find<QSlider>("TrackBar1")->value(), 1);
    tabTo("Button1");
    press(Qt::Key_Space);
    QVERIFY(game_->Find<QWidget>("Image1")->isVisible());
    tabTo("Button2");
    press(Qt::Key_Space);
    QVERIFY(!game_->Find<QWidget>("Image1")->isVisible());
    tabTo("Edit1");
    if (QWidget* focused = QApplication::focusWidget())
        QTest::keyClicks(focused, QStringLiteral("Lune grise"));
    tabTo("Button10");
    press(Qt::Key_Space);
    // The code's message, closed by Enter.
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { QStringLiteral("Niveau 1 débloqué") });
    tabTo("Button4");
    press(Qt::Key_Space);
    QVERIFY(Form2->isVisible());
    QSignalSpy fade(Form2.data(), &TRewardForm::AlphaBlendValueSet);
    QTest::keyClick(Form2.data(), Qt::Key_Escape);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(fade.count(), 256); // through the fade-out
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), &main);
    tabTo("Button3");
    press(Qt::Key_Space);
    QVERIFY(!main.isVisible()); // "Quitter" closed the game
}

void AccessibilityTest::FocusTrackBar()
{
    auto* trackBar = game_->Find<QSlider>("TrackBar1");
    trackBar->setFocus(Qt::TabFocusReason);
    // At once in the active window; a window that never gets it fails each case quickly.
    WaitForTheFocus([trackBar] { return QApplication::focusWidget() == trackBar; });
    QCOMPARE(QApplication::focusWidget(), trackBar);
}

void AccessibilityTest::OpenFirstReward()
{
    game_->Find<QLineEdit>("Edit1")->setText(QStringLiteral("Lune grise"));
    game_->Click("Button10");
    game_->Boxes().TakeTexts();
    game_->Click("Button4");
    QVERIFY(Form2 && Form2->isVisible());
}

// The keys go to the track bar as a player presses them, and each move is said by the name
// of the position it reached; at 0, 2 and 4 the name is the label's under it, word for word.
void AccessibilityTest::TheDifficultyIsHeardByItsName_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("positions"); // after each key
    QTest::addColumn<QString>("label");
    QTest::newRow("back to the left end") << QList<int> { Qt::Key_End, Qt::Key_Home }
                                          << QList<int> { 4, 0 } << QStringLiteral("Label9");
    QTest::newRow("one step") << QList<int> { Qt::Key_Right } << QList<int> { 1 } << QString();
    QTest::newRow("the middle") << QList<int> { Qt::Key_Right, Qt::Key_Right }
                                << QList<int> { 1, 2 } << QStringLiteral("Label10");
    QTest::newRow("one short of the right end")
        << QList<int> { Qt::Key_End, Qt::Key_Left } << QList<int> { 4, 3 } << QString();
    QTest::newRow("the right end")
        << QList<int> { Qt::Key_End } << QList<int> { 4 } << QStringLiteral("Label11");
}

void AccessibilityTest::TheDifficultyIsHeardByItsName()
{
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, positions);
    QFETCH(QString, label);
    const int position = positions.last();
    const QString name = kDifficultyNames.at(position);
    QStringList names; // every move said, not only the last
    for (const int each : positions)
        names << kDifficultyNames.at(each);
    auto* trackBar = game_->Find<QSlider>("TrackBar1");
    QAccessibleInterface* accessible = Accessible(trackBar);
    // Read as the track bar takes the focus, before any move.
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Facile"));
    FocusTrackBar();
    if (QTest::currentTestFailed())
        return;
    const auto said = ListenToMain();
    for (const int key : keys)
        QTest::keyClick(trackBar, Qt::Key(key));
    QCOMPARE(trackBar->value(), position);
    QCOMPARE(accessible->text(QAccessible::Description), name);
    QCOMPARE(Said(*said), names);
    QCOMPARE(LastSaid(game_->Main()), name);
    QCOMPARE(
        accessible->text(QAccessible::Name), QStringLiteral("Choix du niveau de difficultées :"));
    if (!label.isEmpty())
        QCOMPARE(game_->Find<QLabel>(qPrintable(label))->text(), name);
}

// Coming back from a reward window puts the difficulty back to 0 with the focus on the
// window's button: the track bar's description follows, but nothing is said out of the blue.
void AccessibilityTest::ADifficultyResetByTheGameIsNotSaid()
{
    FocusTrackBar();
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    const auto said = ListenToMain();
    OpenFirstReward();
    QTest::keyClick(Form2.data(), Qt::Key_Escape);
    QWidget* button = game_->Find<QWidget>("Button4");
    WaitForTheFocus([button] { return QApplication::focusWidget() == button; });
    QCOMPARE(QApplication::focusWidget(), button);
    QCOMPARE(game_->Find<QSlider>("TrackBar1")->value(), 0);
    QCOMPARE(Accessible(game_->Find<QSlider>("TrackBar1"))->text(QAccessible::Description),
        QStringLiteral("Facile"));
    QCOMPARE(Said(*said), QStringList());
}

void AccessibilityTest::TheRoundIsHeardAtItsStartAndItsEnd_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("clockTicks");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("stopped after a qualifying round")
        << 40 << 24 << 30 << true
        << QStringLiteral("Tirs : 40, Gagnés : 24, Temps : 30 secondes, Réussite : 60%, "
                          "Score : 16000 points, Cadence : 1.3 tirs/sec.")
        << QStringList { QStringLiteral("Code : 'Lune grise'") };
    QTest::newRow("the time-out")
        << 40 << 20 << 41 << false
        << QStringLiteral("Tirs : 40, Gagnés : 20, Temps : 40 secondes, Réussite : 50%, "
                          "Score : 10000 points, Cadence : 1.0 tirs/sec.")
        << QStringList();
    QTest::newRow("stopped before the first second: no score, no rate")
        << 0 << 0 << 0 << true
        << QStringLiteral("Tirs : 0, Gagnés : 0, Temps : 0 secondes, Réussite : 100%")
        << QStringList();
}

void AccessibilityTest::TheRoundIsHeardAtItsStartAndItsEnd()
{
    QFETCH(int, shots);
    QFETCH(int, hits);
    QFETCH(int, clockTicks);
    QFETCH(bool, stop);
    QFETCH(QString, report);
    QFETCH(QStringList, boxes);
    const auto said = ListenToMain();
    QString saidBeforeTheBox;
    game_->Boxes().WhileOpen([&](MessageDialog&) { saidBeforeTheBox = LastSaid(game_->Main()); });
    game_->Click("Button1");
    QCOMPARE(Said(*said), QStringList { QStringLiteral("Temps : 0 secondes") });
    QCOMPARE(LastSaid(game_->Main()), QStringLiteral("Temps : 0 secondes"));
    for (int i = 0; i < hits; ++i)
        QTest::mouseClick(game_->Find<QWidget>("Image1"), Qt::LeftButton);
    for (int i = hits; i < shots; ++i)
        QTest::mouseClick(game_->Find<QWidget>("Image2"), Qt::LeftButton);
    GameTimer* motion = game_->Timer("Timer1");
    for (int second = 0; second < clockTicks; ++second) {
        Tick(motion, 3); // the live figures change, and are not said
        Tick(game_->Timer("Timer2"));
    }
    if (stop)
        game_->Click("Button2");
    QVERIFY(!game_->Timer("Timer2")->Enabled());
    QCOMPARE(Said(*said), (QStringList { QStringLiteral("Temps : 0 secondes"), report }));
    QCOMPARE(LastSaid(game_->Main()), report);
    QCOMPARE(game_->Boxes().TakeTexts(), boxes);
    if (!boxes.isEmpty())
        QCOMPARE(saidBeforeTheBox, report); // said first, the box comes after
}

// The player keeps the focus where it was, on the control he pressed, and sees nothing new.
void AccessibilityTest::SayingLeavesTheScreenAndTheFocusAlone()
{
    const auto said = ListenToMain();
    FocusTrackBar();
    if (QTest::currentTestFailed())
        return;
    Screen before = Screen::Now();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(Said(*said), QStringList { kDifficultyNames.last() });
    Screen after = Screen::Now();
    QCOMPARE(after.focus, before.focus);
    QCOMPARE(after.shown, before.shown);

    auto* stop = game_->Find<QWidget>("Button2");
    stop->setFocus(Qt::TabFocusReason);
    WaitForTheFocus([stop] { return QApplication::focusWidget() == stop; });
    QCOMPARE(QApplication::focusWidget(), stop);
    before = Screen::Now();
    QTest::keyClick(stop, Qt::Key_Space); // the report of a round never played
    QCOMPARE(Said(*said), (QStringList { kDifficultyNames.last(), kUnplayedReport }));
    after = Screen::Now();
    QCOMPARE(after.focus, stop);
    QCOMPARE(after.shown, before.shown);
}

// A screen reader keeps what it has read of an object: each text is a new notification, the
// one before is gone, and the walk down and the walk up agree. The status bar lies last in
// the window, after its controls, and shows nowhere.
void AccessibilityTest::TheStatusBarHoldsOnlyTheLastTextSaid()
{
    QCOMPARE(LastSaid(game_->Main()), QString()); // nothing said yet, no status bar
    QAccessibleInterface* main = Accessible(&game_->Main());
    const int controls = main->childCount();
    game_->Click("Button1");
    QCOMPARE(main->childCount(), controls + 1);
    QAccessibleInterface* bar = main->child(controls);
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(bar->parent(), main);
    QCOMPARE(main->indexOfChild(bar), controls);
    QVERIFY(bar->rect().isEmpty());
    QAccessibleInterface* first = bar->child(0);
    const QAccessible::Id firstId = QAccessible::uniqueId(first);
    QCOMPARE(first->parent(), bar);
    QCOMPARE(bar->indexOfChild(first), 0);
    QVERIFY(!first->state().invisible);
    QVERIFY(first->rect().isEmpty());

    game_->Click("Button2");
    QCOMPARE(bar->childCount(), 1);
    QAccessibleInterface* second = bar->child(0);
    QVERIFY(QAccessible::uniqueId(second) != firstId);
    QCOMPARE(QAccessible::accessibleInterface(firstId), nullptr);
    QCOMPARE(second->text(QAccessible::Name), LastSaid(game_->Main()));
    QCOMPARE(second->text(QAccessible::Name), kUnplayedReport);
    QCOMPARE(main->childCount(), controls + 1);
}

// Each level's window, as it opens: the focus on its picture, which a screen reader names
// and follows with how to close it; Escape closes it.
void AccessibilityTest::ARewardWindowSaysWhatItIsAndHowToCloseIt_data()
{
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("level %d", level) << level;
}

void AccessibilityTest::ARewardWindowSaysWhatItIsAndHowToCloseIt()
{
    QFETCH(int, level);
    game_->Find<QLineEdit>("Edit1")->setText(QStringLiteral("trois chandelle"));
    game_->Click("Button10");
    game_->Click(test_support::kLevelButtons[level - 1]);
    const QList<TRewardForm*> windows = { Form2, Form3, Form4, Form5, Form6 };
    TRewardForm* window = windows.at(level - 1);
    QVERIFY(window && window->isVisible());
    auto* picture = test_support::FindChild<PictureView>(*window, "Image1");
    // Once the window is activated.
    WaitForTheFocus([picture] { return QApplication::focusWidget() == picture; });
    QCOMPARE(QApplication::focusWidget(), picture);
    QAccessibleInterface* accessible = Accessible(picture);
    QCOMPARE(accessible->role(), QAccessible::Graphic);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Image du niveau %1").arg(level));
    QCOMPARE(accessible->text(QAccessible::Description),
        QStringLiteral("Échap ou un clic ferme l'image."));
    QVERIFY(accessible->state().focused);
    QVERIFY(accessible->state().focusable); // a screen reader distrusts a focus on anything else
    QCOMPARE(
        Accessible(window)->text(QAccessible::Name), QStringLiteral("Double-Clikez pour Fermer"));
    QTest::keyClick(picture, Qt::Key_Escape); // where the key goes, the focus being there
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
