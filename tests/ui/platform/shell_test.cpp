// SPDX-License-Identifier: GPL-3.0-or-later
// The shell around the game: when the main window's activation runs and when it does not,
// the message boxes, and the error box after a failed handler.
#include "core/base/errors.h"
#include "support/game_session_test.h"
#include "ui/pictures/ani_gif.h"
#include "ui/platform/game_timer.h"
#include "ui/platform/handler.h"
#include "ui/platform/message_box.h"
#include "ui/platform/window_system.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QWindow>
#include <new>
#include <optional>
#include <stdexcept>

class ShellTest : public GameSessionTest {
    Q_OBJECT

private slots:
    void init();

    void FirstShowingActivatesOnce();
    void ClosingAMessageBoxDoesNotActivate();
    void ComingBackFromAnotherProgramDoesNotActivate();
    void ActivationsThatAnswerAnEarlierRequestChangeNothing();
    void TheFocusGoesBackWhereItWasAfterABox();
    void EveryLineBreakOfAMessageIsOneLineBreak_data();
    void EveryLineBreakOfAMessageIsOneLineBreak();
    void TheErrorBoxEndsItsMessageWithOneFullStop_data();
    void TheErrorBoxEndsItsMessageWithOneFullStop();
    void ClosingARewardWindowActivates();
    void ClosingARewardWindowBehindAnotherActivatesNothing();
    void PressingTheMainWindowWhileARewardIsActiveActivates();
    void InfosShowsItsThreeMessagesInOrder();
    void MessageBoxIsCaptionedCentredAndAnsweredByEnterOrEscape();
    void LongMessagesBreakAtHalfTheScreen();
    void TimersKeepFiringWhileABoxBlocksTheMainWindow();
    void ErrorInAHandlerReachesTheErrorBoxAndTheGameGoesOn();
    void EveryKindOfFailureInAHandlerHasItsText_data();
    void EveryKindOfFailureInAHandlerHasItsText();
    void AShrinkThatFailsHalfwayPutsTheMainWindowBack();
    void AFadeOutThatFailsLeavesTheRewardWindowOnScreen();

private:
    // A round at difficulty 3 with the target on show, which an activation leaves as it
    // is; and the ball's picture as the banner, which only an activation loads.
    void StartRoundAtDifficulty3();
    void WatchForTheNextActivation();
    bool ActivationRan() const;
    void RoundGoesOnAsItWas() const;
    void UnlockAndOpenLevel1();
};

void ShellTest::init()
{
    GameSessionTest::init();
    QCOMPARE(game_->Boxes().Texts(), QStringList());
}

void ShellTest::StartRoundAtDifficulty3()
{
    game_->Find<QSlider>("TrackBar1")->setValue(3);
    game_->Click("Button1");
    QVERIFY(game_->Find<QWidget>("Image1")->isVisible());
    WatchForTheNextActivation();
}

void ShellTest::WatchForTheNextActivation()
{
    QFile::remove(QStringLiteral("Animation1.gif"));
    QVERIFY(QFile::copy(QStringLiteral("balgreen.gif"), QStringLiteral("Animation1.gif")));
    QVERIFY(!ActivationRan());
}

bool ShellTest::ActivationRan() const
{
    // Activation loads the pictures again: the banner's file now holds the ball.
    return game_->Find<TAniGIF>("Image2")->CurrentFrame().size() == QSize(42, 42);
}

void ShellTest::RoundGoesOnAsItWas() const
{
    QVERIFY(game_->Find<QWidget>("Image1")->isVisible());
    QCOMPARE(game_->Find<QSlider>("TrackBar1")->value(), 3);
    QVERIFY(!game_->Find<QSlider>("TrackBar1")->isEnabled());
    QVERIFY(game_->Timer("Timer1")->Enabled());
}

void ShellTest::UnlockAndOpenLevel1()
{
    game_->Find<QLineEdit>("Edit1")->setText(QStringLiteral("Lune grise"));
    game_->Click("Button10");
    game_->Click("Button4");
    QVERIFY(Form2 && Form2->isVisible());
    QCOMPARE(Application().Activation().ActiveForm(), Form2.data());
    game_->Boxes().TakeTexts();
}

void ShellTest::FirstShowingActivatesOnce()
{
    // The activation wrote the pictures into the working directory and hid the target.
    QVERIFY(QFile::exists(game_->Directory() + QStringLiteral("/balgreen.gif")));
    QVERIFY(QFile::exists(game_->Directory() + QStringLiteral("/Animation1.gif")));
    QCOMPARE(Application().Activation().ActiveForm(), Form1.data());
    StartRoundAtDifficulty3();
    Application().ShowMainForm(); // showing again is no new activation
    QVERIFY(!ActivationRan());
}

void ShellTest::ClosingAMessageBoxDoesNotActivate()
{
    StartRoundAtDifficulty3();
    game_->Click("Button6");
    QCOMPARE(game_->Boxes().Texts().size(), 3);
    QVERIFY(!ActivationRan());
    // The window system's activation after the box is no activation of the game's.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&game_->Main(), &activate);
    QVERIFY(!ActivationRan());
}

void ShellTest::ComingBackFromAnotherProgramDoesNotActivate()
{
    StartRoundAtDifficulty3();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&game_->Main(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&game_->Main(), &activate);
    game_->Main().activateWindow();
    QCoreApplication::processEvents();
    QVERIFY(!ActivationRan());
}

void ShellTest::ActivationsThatAnswerAnEarlierRequestChangeNothing()
{
    StartRoundAtDifficulty3();
    UnlockAndOpenLevel1(); // the game has asked the window system to activate Form2
    // Until the window system answers that request, what it says comes from before it.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&game_->Main(), &activate);
    QVERIFY(!ActivationRan());
    QCOMPARE(Application().Activation().ActiveForm(), Form2.data());
    // Its answer; from then on its own activation of the main window counts.
    QCoreApplication::sendEvent(Form2.data(), &activate);
    QCOMPARE(Application().Activation().ActiveForm(), Form2.data());
    QCoreApplication::sendEvent(&game_->Main(), &activate);
    QVERIFY(ActivationRan());
    QCOMPARE(Application().Activation().ActiveForm(), Form1.data());
}

void ShellTest::TheFocusGoesBackWhereItWasAfterABox()
{
    auto* code = game_->Find<QLineEdit>("Edit1");
    code->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), code);
    bool focusWentToTheBox = false;
    game_->Boxes().WhileOpen([&](MessageDialog& box) {
        focusWentToTheBox = QTest::qWaitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == &box;
        });
    });
    ShowMessage(QStringLiteral("Un message"));
    QVERIFY(focusWentToTheBox);
    QTRY_COMPARE(QApplication::activeWindow(), &game_->Main());
    QTRY_COMPARE(QApplication::focusWidget(), code);
}

void ShellTest::EveryLineBreakOfAMessageIsOneLineBreak_data()
{
    QTest::addColumn<QString>("written");
    QTest::newRow("LF CR, the game's own") << QStringLiteral("un\n\rdeux");
    QTest::newRow("CR LF") << QStringLiteral("un\r\ndeux");
    QTest::newRow("a lone CR") << QStringLiteral("un\rdeux");
    QTest::newRow("a lone LF") << QStringLiteral("un\ndeux");
}

void ShellTest::EveryLineBreakOfAMessageIsOneLineBreak()
{
    QFETCH(QString, written);
    ShowMessage(written);
    QCOMPARE(game_->Boxes().Texts(), QStringList { "un\ndeux" });
}

void ShellTest::TheErrorBoxEndsItsMessageWithOneFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("without one") << "Disque plein"
                                 << "[error] Disque plein.";
    QTest::newRow("with one already") << "Image JPEG incorrecte."
                                      << "[error] Image JPEG incorrecte.";
}

void ShellTest::TheErrorBoxEndsItsMessageWithOneFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ShowErrorBox(message);
    QCOMPARE(game_->Boxes().Texts(), QStringList { shown });
}

void ShellTest::ClosingARewardWindowActivates()
{
    StartRoundAtDifficulty3();
    UnlockAndOpenLevel1();
    QVERIFY(!ActivationRan()); // neither the code's message nor the opening activates
    QTest::mouseClick(test_support::FindChild<PictureView>(*Form2, "Image1"), Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
    QVERIFY(ActivationRan());
    QCOMPARE(Application().Activation().ActiveForm(), Form1.data());
    // The round goes on as it was, its target on show to be hit.
    RoundGoesOnAsItWas();
    QTest::mouseClick(game_->Find<QWidget>("Image1"), Qt::LeftButton);
    QTest::mouseClick(game_->Find<QWidget>("Image2"), Qt::LeftButton);
    game_->Click("Button2");
    QCOMPARE(game_->Find<QLabel>("Label3")->text(), QStringLiteral("Tirs : 2"));
    QCOMPARE(game_->Find<QLabel>("Label4")->text(), QStringLiteral("Gagnés : 1"));
}

void ShellTest::ClosingARewardWindowBehindAnotherActivatesNothing()
{
    game_->Find<QLineEdit>("Edit1")->setText(QStringLiteral("sur mer"));
    game_->Click("Button10");
    game_->Click("Button4");
    game_->Click("Button7"); // the press activates the main window, then level 3 opens
    QVERIFY(Form2 && Form2->isVisible());
    QVERIFY(Form4 && Form4->isVisible());
    QCOMPARE(Application().Activation().ActiveForm(), Form4.data());
    WatchForTheNextActivation();
    // Closed by the window system, as from a task bar: level 3's window keeps the focus.
    Form2->close();
    QVERIFY(!Form2->isVisible());
    QVERIFY(!ActivationRan());
    QCOMPARE(Application().Activation().ActiveForm(), Form4.data());
    Form4->close();
    QVERIFY(ActivationRan());
    QCOMPARE(Application().Activation().ActiveForm(), Form1.data());
}

void ShellTest::PressingTheMainWindowWhileARewardIsActiveActivates()
{
    StartRoundAtDifficulty3();
    UnlockAndOpenLevel1();
    // The press activates the main window first, then counts as the shot it is.
    QTest::mouseClick(game_->Find<QWidget>("Image2"), Qt::LeftButton);
    QVERIFY(ActivationRan());
    RoundGoesOnAsItWas();
    QVERIFY(Form2->isVisible());
    game_->Click("Button2");
    QCOMPARE(game_->Find<QLabel>("Label3")->text(), QStringLiteral("Tirs : 1"));
}

void ShellTest::InfosShowsItsThreeMessagesInOrder()
{
    game_->Click("Button6");
    const QStringList expected = {
        QStringLiteral("Ce jeu est composé en 5 niveaux, si pour chacun\n"
                       " de ces niveaux, vous remplissez les conditions\n"
                       "nécessaires, alors vous aurez l'image de fin du \n"
                       "niveau de débloquée..."),
        QStringLiteral("Les conditions de débloquage sont : \n"
                       "-remplir les autres conditions en 30 secondes maximum\n"
                       "-effectuer 40 tirs minimum\n"
                       "-avoir un taux de réussite > 60 %"),
        QStringLiteral("Il vous suffit de clicker sur l'image pour la faire disparaître..."),
    };
    QCOMPARE(game_->Boxes().Texts(), expected);
    QCOMPARE(game_->Main().focusWidget(), game_->Find<QWidget>("Button6"));
}

void ShellTest::MessageBoxIsCaptionedCentredAndAnsweredByEnterOrEscape()
{
    QStringList seen;
    game_->Boxes().WhileOpen([&](MessageDialog& box) {
        const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
        seen << box.windowTitle() << QString::number(buttons.size())
             << (buttons.isEmpty() ? QString() : buttons.first()->text());
        if (box.findChild<QLabel*>(QStringLiteral("Icon")))
            seen << QStringLiteral("icon");
        const QPoint offset
            = box.frameGeometry().center() - box.screen()->availableGeometry().center();
        if (offset.manhattanLength() > 2)
            seen << QStringLiteral("off centre by %1,%2").arg(offset.x()).arg(offset.y());
        QVERIFY(box.isModal());
    });
    game_->Boxes().SetKey(Qt::Key_Escape);
    ShowMessage(QStringLiteral("Escape"));
    game_->Boxes().SetKey(Qt::Key_Enter);
    ShowMessage(QStringLiteral("Enter"));
    QCOMPARE(seen.join(QLatin1Char('|')), QStringLiteral("Jeu de Zibrac|1|OK|Jeu de Zibrac|1|OK"));
    QCOMPARE(game_->Boxes().Texts(), (QStringList { "Escape", "Enter" }));
}

void ShellTest::LongMessagesBreakAtHalfTheScreen()
{
    const int halfScreen = game_->Main().screen()->availableGeometry().width() / 2;
    QString text;
    while (text.size() < 400)
        text += QStringLiteral("mot ");
    text += QStringLiteral("\n\rfin");
    int width = 0, lines = 0;
    game_->Boxes().WhileOpen([&](MessageDialog& box) {
        auto* label = test_support::FindChild<QLabel>(box, "Text");
        width = label->width();
        lines = label->height() / label->fontMetrics().lineSpacing();
    });
    ShowMessage(text);
    // Its lines are far longer than half the screen: the text takes all of that half.
    QVERIFY(width <= halfScreen);
    QVERIFY(width > halfScreen * 9 / 10);
    QVERIFY(lines >= 3); // broken at spaces, then the message's own break
    QVERIFY(!game_->Boxes().Texts().first().contains(QLatin1Char('\r')));
}

void ShellTest::TimersKeepFiringWhileABoxBlocksTheMainWindow()
{
    game_->Click("Button1");
    QWidget* target = game_->Find<QWidget>("Image1");
    QPoint before, during;
    bool stopWasBlocked = false;
    game_->Boxes().WhileOpen([&](MessageDialog&) {
        before = target->pos();
        QTest::qWait(100); // ten motion ticks
        during = target->pos();
        // A real click on "Stop", through the window system, is blocked by the box.
        QWidget* stop = game_->Find<QWidget>("Button2");
        QTest::mouseClick(game_->Main().windowHandle(), Qt::LeftButton, {},
            stop->mapTo(&game_->Main(), stop->rect().center()));
        stopWasBlocked = game_->Find<QLabel>("Label3")->text().isEmpty();
    });
    game_->Click("Button6");
    QVERIFY(before != during);
    QVERIFY(stopWasBlocked);
}

void ShellTest::ErrorInAHandlerReachesTheErrorBoxAndTheGameGoesOn()
{
    // A directory where the target's picture should be written: the next activation cannot
    // write it. The pictures come from the game's own copy and the activation's round
    // steps run all the same, then the error box says what went wrong.
    StartRoundAtDifficulty3();
    QFile::remove(QStringLiteral("balgreen.gif"));
    QVERIFY(QDir().mkdir(QStringLiteral("balgreen.gif")));
    UnlockAndOpenLevel1();
    QTest::mouseClick(test_support::FindChild<PictureView>(*Form2, "Image1"), Qt::LeftButton);
    QCOMPARE(game_->Boxes().Texts(), QStringList { "[error] Accès au fichier refusé." });
    QVERIFY(ActivationRan());
    // The game goes on.
    game_->Click("Button1");
    QTest::mouseClick(game_->Find<QWidget>("Image1"), Qt::LeftButton);
    game_->Click("Button2");
    QCOMPARE(game_->Find<QLabel>("Label4")->text(), QStringLiteral("Gagnés : 1"));
}

void ShellTest::EveryKindOfFailureInAHandlerHasItsText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("the game's own error") << 0 << "[error] Disque plein.";
    QTest::newRow("no memory left") << 1 << "[error] Mémoire insuffisante.";
    QTest::newRow("anything else") << 2 << "[error] Erreur inattendue.";
}

void ShellTest::EveryKindOfFailureInAHandlerHasItsText()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    const bool ranToItsEnd = zibrac::RunHandler([kind] {
        if (kind == 0)
            throw std::runtime_error("Disque plein");
        if (kind == 1)
            throw std::bad_alloc();
        throw 42;
    });
    QVERIFY(!ranToItsEnd);
    QCOMPARE(game_->Boxes().Texts(), QStringList { shown });
}

namespace {

// The main window as the player sees it, and may not resize.
struct MainOnScreen {
    QRect geometry;
    QSize minimum;
    QSize maximum;
    bool visible;
    friend bool operator==(const MainOnScreen&, const MainOnScreen&) = default;
};

MainOnScreen OnScreen(const QWidget& window)
{
    return { window.geometry(), window.minimumSize(), window.maximumSize(), window.isVisible() };
}

QString Described(const MainOnScreen& seen)
{
    return QStringLiteral("%1x%2 at %3,%4, limits %5x%6 to %7x%8, %9")
        .arg(seen.geometry.width())
        .arg(seen.geometry.height())
        .arg(seen.geometry.x())
        .arg(seen.geometry.y())
        .arg(seen.minimum.width())
        .arg(seen.minimum.height())
        .arg(seen.maximum.width())
        .arg(seen.maximum.height())
        .arg(seen.visible ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

// The window system's answers to the closing animation's changes: the 100th fails, about
// halfway through the 204.
int changesAnswered = 0;
std::optional<std::chrono::milliseconds> FailsAtTheHundredthChange(
    const QWidget&, const QRect&, std::chrono::milliseconds)
{
    if (++changesAnswered == 100)
        zibrac::RaiseOverflow();
    return std::chrono::milliseconds(0); // applied at once
}

} // namespace

void ShellTest::AShrinkThatFailsHalfwayPutsTheMainWindowBack()
{
    TForm1& main = game_->Main();
    const MainOnScreen before = OnScreen(main);
    MainOnScreen underTheBox {};
    game_->Boxes().WhileOpen([&](MessageDialog&) { underTheBox = OnScreen(main); });
    changesAnswered = 0;
    const WindowChangeWait previous = ReplaceWindowChangeWait(FailsAtTheHundredthChange);
    game_->Click("Button3");
    ReplaceWindowChangeWait(previous);
    QCOMPARE(changesAnswered, 100);
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { "[error] Débordement d'entier." });
    // Back as it was before the box says why: not a sliver of a window the player cannot
    // resize, nor a game with no window on screen.
    QVERIFY2(underTheBox == before,
        qPrintable(QStringLiteral("under the box: ") + Described(underTheBox)
            + QStringLiteral("; before the close: ") + Described(before)));
    QVERIFY2(OnScreen(main) == before,
        qPrintable(QStringLiteral("after the box: ") + Described(OnScreen(main))));
    QCOMPARE(Application().Activation().ActiveForm(), Form1.data());
    // The game goes on. (A close that succeeds ends the test program's event loops: the
    // closing tests play it in a game of its own.)
    game_->Click("Button1");
    QTest::mouseClick(game_->Find<QWidget>("Image1"), Qt::LeftButton);
    game_->Click("Button2");
    QCOMPARE(game_->Find<QLabel>("Label4")->text(), QStringLiteral("Gagnés : 1"));
    QVERIFY(game_->Boxes().Texts().isEmpty());
}

void ShellTest::AFadeOutThatFailsLeavesTheRewardWindowOnScreen()
{
    UnlockAndOpenLevel1();
    QVERIFY2(QTest::qWaitFor([] { return Form2 && Form2->AlphaBlendValue() == 255; }, 3000),
        "the level 1 window did not fade in within 3 s");
    // The fade-out fails as it reaches the middle of its way down.
    bool failed = false;
    connect(Form2.data(), &TRewardForm::AlphaBlendValueSet, Form2.data(), [&](int value) {
        if (value == 128 && !failed) {
            failed = true;
            zibrac::RaiseOverflow();
        }
    });
    qreal opacityUnderTheBox = -1;
    game_->Boxes().WhileOpen([&](MessageDialog&) { opacityUnderTheBox = Form2->windowOpacity(); });
    auto* picture = test_support::FindChild<PictureView>(*Form2, "Image1");
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY2(failed, "the fade-out never reached 128");
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { "[error] Débordement d'entier." });
    // Still on screen and opaque, not faded to a window that is there but cannot be seen;
    // the main window still behind it.
    QVERIFY(Form2->isVisible());
    QCOMPARE(opacityUnderTheBox, 1.0);
    QCOMPARE(Form2->windowOpacity(), 1.0);
    QCOMPARE(Form2->AlphaBlendValue(), 255);
    QCOMPARE(Application().Activation().ActiveForm(), Form2.data());
    QVERIFY(game_->Main().isVisible());
    // The next click closes it as ever, and the main window has the focus again.
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form2->AlphaBlendValue(), 0);
    QCOMPARE(Application().Activation().ActiveForm(), Form1.data());
    QVERIFY(game_->Boxes().Texts().isEmpty());
}

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
