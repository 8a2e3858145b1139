// SPDX-License-Identifier: GPL-3.0-or-later
// The five reward windows: which buttons open them, a fresh window at every opening, the
// fades with the exact sequence of opacity settings, and their size and look.
#include "support/game_constants.h"
#include "support/game_session_test.h"
#include "support/reward_pictures.h"
#include "ui/pictures/jpeg_picture.h"
#include "ui/platform/game_timer.h"
#include "ui/platform/handler.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"

#include <QBackingStore>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kLocked = QString::fromUtf8(test_support::kLocked);
const QString kCheater = QString::fromUtf8(test_support::kCheater);

using test_support::kLevelButtons;
using test_support::kLevelCodes;

// The form number is one above the level, and anything outside 1 to 4 falls to Form6, so pass 1 to
// 5. The global is read at the moment of the call: ask again after a click that opens a window,
// because that click may have replaced the form. The result can be null, as Form3 is before level
// two is first opened.
TRewardForm* WindowOfLevel(int level)
{
    switch (level) {
    case 1:
        return Form2;
    case 2:
        return Form3;
    case 3:
        return Form4;
    case 4:
        return Form5;
    default:
        return Form6;
    }
}

// Takes the first argument of each recorded signal, in the order of emission, so a whole fade can
// be compared with a Ramp in one step.
QList<int> Values(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

// Counts by ones in either direction with both ends included: Ramp(1, 255) holds 255 values,
// Ramp(255, 0) holds 256, and equal ends give a single value.
QList<int> Ramp(int from, int to)
{
    QList<int> values;
    for (int v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1)
        values << v;
    return values;
}

// Judges the fade-in by its timer, which is switched off once the climb is over. The window is
// dereferenced, so it must not be null.
bool FadeInDone(TRewardForm* window)
{
    return !FindTimer(*window, "Timer1").Enabled();
}

// A level's picture as the decoder reads it, in Qt's own conversion to the screen's format.
QImage DecodedByItself(int level)
{
    QFile file(QStringLiteral(":/pictures/level%1.jpg").arg(level));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const zibrac::DecodedJpeg decoded = zibrac::DecodeJpeg(
        reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    return QImage(
        decoded.Rgb.data(), decoded.Width, decoded.Height, decoded.Width * 3, QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

// The format of the pixels a window paints into, once it has painted.
QImage::Format BackingStoreFormat(QWidget& window)
{
    const auto* pixels = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return pixels ? pixels->format() : QImage::Format_Invalid;
}

// The fade-in runs whole at the window's first timer tick, a millisecond after it opens: a
// second is ample on a busy machine, and a fade-in that never ends fails each test quickly.
constexpr int kFadeInWithinMs = 1000;

} // namespace

class RewardWindowsTest : public GameSessionTest {
    Q_OBJECT

private slots:
    void LockedLevelsOnlySaySo();
    void UnlockedLevelsOpenUpToTheirLevel();
    void LevelFiveWarnsFirst();
    void EachWindowIsItsPicturesSizeBorderlessAndCentred_data();
    void EachWindowIsItsPicturesSizeBorderlessAndCentred();
    void FadeInSetsOneTo255OnceThenStops();
    void EveryCloseFadesOut256StepsAndHides_data();
    void EveryCloseFadesOut256StepsAndHides();
    void OnlyALeftClickOnThePictureClosesIt();
    void OtherButtonsDuringALeftPressLeaveItsClick();
    void ReopeningReplacesTheWindowAtOnceWithoutFadingOut();
    void LevelTwosWindowIsMadeAtItsFirstOpening();
    void TwoLevelsStayOpenTogether();
    void WindowsMadeAtStartUpFadeInUnseen();
    void TheFadeInBeginsOnceThePictureIsPainted_data();
    void TheFadeInBeginsOnceThePictureIsPainted();
    void AWindowNeverPutOnScreenStillFadesIn();
    void AWindowClosedBeforeItsPictureFadesInUnseenAtOnce();
    void AClosedWindowLetsItsPictureAndNativeWindowGo();
    void ADamagedPictureReachesTheErrorBox();

private:
    void Unlock(int level);
};

// Types the level's code and presses the button that accepts it. The level counts from 1 while the
// code table counts from 0. A code also opens the levels below its own, so Unlock(3) makes levels
// 1 to 3 available.
void RewardWindowsTest::Unlock(int level)
{
    game_->Find<QLineEdit>("Edit1")->setText(QString::fromUtf8(kLevelCodes[level - 1]));
    game_->Click("Button10");
    // Drops whatever the code entry itself announced, so that a later TakeTexts returns only the
    // boxes of the test's own clicks.
    game_->Boxes().TakeTexts();
}

void RewardWindowsTest::LockedLevelsOnlySaySo()
{
    // The pointers are kept as they were, null ones included, because Form3 need not exist yet.
    const QList<TRewardForm*> before = { Form2, Form3, Form4, Form5, Form6 };
    for (const char* button : kLevelButtons)
        game_->Click(button);
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList(5, kLocked));
    // Comparing pointers also catches a form that was made or replaced but left hidden, which the
    // visibility check below could not tell.
    QCOMPARE((QList<TRewardForm*> { Form2, Form3, Form4, Form5, Form6 }), before);
    for (TRewardForm* window : before)
        QVERIFY(!window || !window->isVisible());
}

void RewardWindowsTest::UnlockedLevelsOpenUpToTheirLevel()
{
    Unlock(3);
    for (const char* button : kLevelButtons)
        game_->Click(button);
    // Five clicks give two messages: levels 4 and 5 are still locked, and levels 1 to 3 open
    // without a word.
    QCOMPARE(game_->Boxes().TakeTexts(), (QStringList { kLocked, kLocked }));
    for (int level = 1; level <= 3; ++level)
        QVERIFY(WindowOfLevel(level)->isVisible());
    QVERIFY(!Form5->isVisible());
    QVERIFY(!Form6->isVisible());
}

void RewardWindowsTest::LevelFiveWarnsFirst()
{
    Unlock(5);
    // Starts as true so that the test fails if the callback never runs, and not only if the window
    // was already open.
    bool openBeforeWarning = true;
    // Has to be set up before the click, because the box opens and closes within it.
    game_->Boxes().WhileOpen(
        [&](MessageDialog&) { openBeforeWarning = Form6 && Form6->isVisible(); });
    game_->Click("Button9");
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { kCheater });
    QVERIFY(!openBeforeWarning);
    QVERIFY(Form6->isVisible());
}

void RewardWindowsTest::EachWindowIsItsPicturesSizeBorderlessAndCentred_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QSize>("size");
    for (const test_support::RewardPicture& picture : test_support::kRewardPictures)
        QTest::addRow("level %d", picture.level)
            << picture.level << QSize(picture.width, picture.height);
}

void RewardWindowsTest::EachWindowIsItsPicturesSizeBorderlessAndCentred()
{
    QFETCH(int, level);
    QFETCH(QSize, size);
    Unlock(5);
    game_->Click(kLevelButtons[level - 1]);
    TRewardForm* window = WindowOfLevel(level);
    QCOMPARE(window->size(), size);
    auto* picture = test_support::FindChild<PictureView>(*window, "Image1");
    QCOMPARE(picture->geometry(), QRect(QPoint(0, 0), size));
    QCOMPARE(picture->Pixels().size(), size);
    // Kept in the format the window paints into, so that a painting copies it as it is.
    QVERIFY(QTest::qWaitFor([window] { return FadeInDone(window); }, kFadeInWithinMs));
    QCOMPARE(picture->Pixels().toImage().format(), BackingStoreFormat(*window));
    QVERIFY2(picture->Pixels().toImage() == DecodedByItself(level), "not the level's picture");
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window->windowTitle(), QStringLiteral("Double-Clikez pour Fermer"));
    QVERIFY(!window->isModal());
    const QPoint centre = window->screen()->availableGeometry().center();
    QVERIFY((window->frameGeometry().center() - centre).manhattanLength() <= 2);
}

void RewardWindowsTest::FadeInSetsOneTo255OnceThenStops()
{
    Unlock(1);
    game_->Click("Button4");
    QCOMPARE(Form2->AlphaBlendValue(), 1); // almost transparent until its first timer event
    // Attached after the opening has set 1 but before the wait lets the timer run. The expected
    // list still starts at 1, because the fade-in sets that value again itself.
    QSignalSpy settings(Form2.data(), &TRewardForm::AlphaBlendValueSet);
    QVERIFY(QTest::qWaitFor([] { return FadeInDone(Form2); }, kFadeInWithinMs));
    QCOMPARE(Values(settings), Ramp(1, 255));
    QCOMPARE(FindTimer(*Form2, "Timer1").RemainingTime(), -1); // stopped: no second fade-in
}

void RewardWindowsTest::EveryCloseFadesOut256StepsAndHides_data()
{
    // Each word selects a branch in the test below. A word without a branch of its own ends in the
    // last one, window->close(), so a new row needs a new branch.
    QTest::addColumn<QString>("how");
    QTest::newRow("a click on the picture") << "click";
    QTest::newRow("a double click on the picture") << "double click";
    QTest::newRow("a double click on the window") << "window double click";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the window system's close request") << "close";
}

void RewardWindowsTest::EveryCloseFadesOut256StepsAndHides()
{
    QFETCH(QString, how);
    Unlock(1);
    game_->Click("Button4");
    // The fade-in must be over first, or its settings would mix with those of the fade-out.
    QVERIFY(QTest::qWaitFor([] { return FadeInDone(Form2); }, kFadeInWithinMs));
    const QPointer<TRewardForm> window = Form2.data();
    QSignalSpy settings(window.data(), &TRewardForm::AlphaBlendValueSet);
    auto* picture = test_support::FindChild<PictureView>(*window, "Image1");
    if (how == QLatin1String("click"))
        QTest::mouseClick(picture, Qt::LeftButton);
    else if (how == QLatin1String("double click"))
        QTest::mouseDClick(picture, Qt::LeftButton);
    else if (how == QLatin1String("window double click"))
        QTest::mouseDClick(window.data(), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(window.data(), Qt::Key_Escape);
    else
        window->close();
    // Compared without any wait: the whole fade-out has to be finished when the input call
    // returns. A double click must also give just one ramp, although it contains more than one
    // press.
    QCOMPARE(Values(settings), Ramp(255, 0));
    QVERIFY(window); // hidden, not destroyed
    QVERIFY(!window->isVisible());
    QCOMPARE(window->AlphaBlendValue(), 0);
}

void RewardWindowsTest::OnlyALeftClickOnThePictureClosesIt()
{
    Unlock(1);
    game_->Click("Button4");
    auto* picture = test_support::FindChild<PictureView>(*Form2, "Image1");
    QTest::mouseClick(picture, Qt::RightButton);
    QTest::mouseClick(picture, Qt::MiddleButton);
    // A left press that ends outside the picture is no click either.
    QTest::mousePress(picture, Qt::LeftButton);
    // The point is relative to the picture, so (-5, -5) lies beyond its upper left corner.
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(Form2->isVisible());
    // A real click at the end shows that the picture still responds after the abandoned press.
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
}

void RewardWindowsTest::OtherButtonsDuringALeftPressLeaveItsClick()
{
    Unlock(1);
    game_->Click("Button4");
    auto* picture = test_support::FindChild<PictureView>(*Form2, "Image1");
    QTest::mousePress(picture, Qt::LeftButton);
    QTest::mousePress(picture, Qt::RightButton);
    // Releasing another button must neither count as the click nor cancel the left press that is
    // still held.
    QTest::mouseRelease(picture, Qt::RightButton);
    QVERIFY(Form2->isVisible()); // the left button is still down
    QTest::mouseRelease(picture, Qt::LeftButton);
    QVERIFY(!Form2->isVisible());
}

void RewardWindowsTest::ReopeningReplacesTheWindowAtOnceWithoutFadingOut()
{
    Unlock(1);
    // Covers replacing a window that is still on screen and one already closed and hidden. The
    // second round's first click also replaces the form left over from the first round.
    for (bool closedFirst : { false, true }) {
        game_->Click("Button4");
        const QPointer<TRewardForm> first = Form2.data();
        QVERIFY(QTest::qWaitFor([&] { return FadeInDone(first); }, kFadeInWithinMs));
        if (closedFirst)
            first->close();
        // Attached after the optional close, whose own fade-out would otherwise be counted.
        QSignalSpy firstSettings(first.data(), &TRewardForm::AlphaBlendValueSet);
        game_->Click("Button4");
        // The guarded pointer turns null only when the old form is destroyed, so this tells a
        // replaced window from a reused one. The spy stays readable after its sender is gone.
        QVERIFY(first.isNull());
        QCOMPARE(firstSettings.count(), 0);
        QVERIFY(Form2 && Form2->isVisible());
        QCOMPARE(Form2->AlphaBlendValue(), 1); // a fresh window, fading in anew
    }
}

void RewardWindowsTest::LevelTwosWindowIsMadeAtItsFirstOpening()
{
    Unlock(2);
    // Form3 is the only one of the five not made at start-up, so code that touches it before the
    // first opening must allow for null.
    QVERIFY(Form3.isNull());
    game_->Click("Button5");
    QVERIFY(Form3 && Form3->isVisible());
    QVERIFY(game_->Boxes().Texts().isEmpty());
}

void RewardWindowsTest::TwoLevelsStayOpenTogether()
{
    Unlock(3);
    game_->Click("Button4");
    game_->Click("Button7");
    QVERIFY(Form2->isVisible());
    QVERIFY(Form4->isVisible());
    // The form opened last is the active one. The cast gives both sides the same type, which
    // QCOMPARE requires.
    QCOMPARE(Application().Activation().ActiveForm(), static_cast<TForm*>(Form4.data()));
    QTest::mouseClick(test_support::FindChild<PictureView>(*Form4, "Image1"), Qt::LeftButton);
    QVERIFY(Form2->isVisible());
    QVERIFY(!Form4->isVisible());
}

void RewardWindowsTest::WindowsMadeAtStartUpFadeInUnseen()
{
    // Form3 is left out because it is still null here.
    for (TRewardForm* window : std::initializer_list<TRewardForm*> { Form2, Form4, Form5, Form6 }) {
        QVERIFY(QTest::qWaitFor([window] { return FadeInDone(window); }, kFadeInWithinMs));
        QCOMPARE(window->AlphaBlendValue(), 255);
        QVERIFY(!window->isVisible());
        QVERIFY(!window->testAttribute(Qt::WA_WState_Created)); // no native window for it
    }
}

void RewardWindowsTest::TheFadeInBeginsOnceThePictureIsPainted_data()
{
    QTest::addColumn<int>("level");
    for (int level = 1; level <= 5; ++level)
        QTest::addRow("level %d", level) << level;
}

void RewardWindowsTest::TheFadeInBeginsOnceThePictureIsPainted()
{
    QFETCH(int, level);
    Unlock(5);
    game_->Click(kLevelButtons[level - 1]);
    // Clears the warning that level five shows before its window opens.
    game_->Boxes().TakeTexts();
    TRewardForm* window = WindowOfLevel(level);
    auto* picture = window->findChild<PictureView*>(QStringLiteral("Image1"));
    QSignalSpy paintings(picture, &PictureView::Painted);
    // Stays at -1 if the climb never reaches 2, and becomes 0 if it does so before any painting;
    // the check below rejects both.
    int paintingsBeforeTheClimb = -1;
    connect(window, &TRewardForm::AlphaBlendValueSet, window, [&](int value) {
        // The window opens at 1 and the fade-in first sets 1 again, so 2 is the first step that
        // makes it more opaque.
        if (value == 2)
            paintingsBeforeTheClimb = int(paintings.count());
    });
    // Well before a window the window system never shows gives up waiting for its picture.
    QVERIFY(QTest::qWaitFor([window] { return FadeInDone(window); }, 1500));
    QVERIFY2(paintingsBeforeTheClimb > 0, "the fade-in climbed before the picture was painted");
    QCOMPARE(window->AlphaBlendValue(), 255);
}

void RewardWindowsTest::AWindowNeverPutOnScreenStillFadesIn()
{
    // Shown as far as the game knows, but never exposed: the fade-in gives up waiting for a
    // painting that never reaches the screen, two seconds after the window was shown, and
    // the timer stops.
    TForm4 window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    QElapsedTimer sinceShown;
    qint64 climbedAfterMs = -1;
    connect(&window, &TRewardForm::AlphaBlendValueSet, &window, [&](int value) {
        if (value == 2)
            climbedAfterMs = sinceShown.elapsed();
    });
    sinceShown.start();
    window.Open();
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitFor([&] { return FadeInDone(&window); }, 5000));
    QCOMPARE(window.AlphaBlendValue(), 255);
    QVERIFY2(climbedAfterMs >= 2000,
        qPrintable(QStringLiteral("the fade-in climbed %1 ms after the window was shown, with "
                                  "no picture on screen")
                       .arg(climbedAfterMs)));
}

void RewardWindowsTest::AWindowClosedBeforeItsPictureFadesInUnseenAtOnce()
{
    Unlock(1);
    game_->Click("Button4");
    QSignalSpy settings(Form2.data(), &TRewardForm::AlphaBlendValueSet);
    Form2->close(); // before its first timer event, and before its picture is on screen
    // Out of sight, it has no picture to wait for.
    QVERIFY(QTest::qWaitFor([] { return FadeInDone(Form2); }, kFadeInWithinMs));
    QCOMPARE(Values(settings), Ramp(255, 0) + Ramp(1, 255));
    QVERIFY(!Form2->isVisible());
}

void RewardWindowsTest::AClosedWindowLetsItsPictureAndNativeWindowGo()
{
    Unlock(1);
    game_->Click("Button4");
    QVERIFY(QTest::qWaitFor([] { return FadeInDone(Form2); }));
    QVERIFY(Form2->testAttribute(Qt::WA_WState_Created));
    auto* picture = Form2->findChild<PictureView*>(QStringLiteral("Image1"));
    QVERIFY(!picture->Pixels().isNull());
    const QPointer<TRewardForm> closed = Form2.data();
    QVERIFY(closed->backingStore());
    QTest::mouseClick(picture, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return picture->Pixels().isNull(); }));
    QVERIFY(!closed->backingStore());
    QVERIFY(!closed->testAttribute(Qt::WA_WState_Created));
    QVERIFY(closed && !closed->isVisible()); // hidden, not destroyed
    QCOMPARE(closed->AlphaBlendValue(), 0);
    // The next opening shows the picture whole again, in a fresh window.
    game_->Click("Button4");
    QVERIFY(Form2 != closed);
    QCOMPARE(Form2->findChild<PictureView*>(QStringLiteral("Image1"))->Pixels().size(),
        QSize(1024, 768));
}

void RewardWindowsTest::ADamagedPictureReachesTheErrorBox()
{
    // A picture whose header is whole but whose data stops half way.
    QFile whole(QStringLiteral(":/pictures/level3.jpg"));
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile damaged(QStringLiteral("damaged.jpg"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write(bytes.left(bytes.size() / 2));
    damaged.close();

    PictureView view;
    view.SetPicture(damaged.fileName());
    QCOMPARE(view.size(), QSize(925, 535)); // its size comes from the header
    QVERIFY(!zibrac::RunHandler([&] { view.LoadPicture(); }));
    const QStringList boxes = game_->Boxes().TakeTexts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("[error] Image JPEG incorrecte : ")),
        qPrintable(boxes.first()));
    QVERIFY(view.Pixels().isNull());
    // The game goes on.
    Unlock(3);
    game_->Click("Button7");
    QVERIFY(Form4->isVisible());
}

QTEST_MAIN(RewardWindowsTest)
#include "reward_windows_test.moc"
