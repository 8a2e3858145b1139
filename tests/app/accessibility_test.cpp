// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the game, read through Qt's accessibility interfaces, the
// ones its AT-SPI bridge serves: every control named, the windows frames, the boxes alerts,
// hidden controls absent; and the keyboard reaches everything but the shooting.
#include "support/game_session.h"
#include "ui/platform/message_box.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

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

QStringList NamesOf(const QList<QObject*>& objects)
{
    QStringList names;
    for (QObject* object : objects)
        names << object->objectName();
    return names;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void init() { game_ = std::make_unique<GameSession>(); }
    void cleanup() { game_.reset(); }

    void EveryControlHasANameAndARole_data();
    void EveryControlHasANameAndARole();
    void TheWindowsAreFrames();
    void HiddenControlsAreNotInTheTree();
    void AMessageBoxIsAnAlert();
    void TheKeyboardPlaysAllButTheShooting();

private:
    std::unique_ptr<GameSession> game_;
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
        QTRY_VERIFY(QApplication::focusWidget()); // back once the window system says so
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
    QCOMPARE(game_->Boxes().TakeTexts().size(), 1); // the code's message, closed by Enter
    tabTo("Button4");
    press(Qt::Key_Space);
    QVERIFY(Form2->isVisible());
    QSignalSpy fade(Form2.data(), &TRewardForm::AlphaBlendValueSet);
    QTest::keyClick(Form2.data(), Qt::Key_Escape);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(fade.count(), 256); // through the fade-out
    QCOMPARE(QApplication::focusWidget()->window(), &main);
    tabTo("Button3");
    press(Qt::Key_Space);
    QVERIFY(!main.isVisible()); // "Quitter" closed the game
}

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
