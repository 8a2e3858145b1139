// SPDX-License-Identifier: GPL-3.0-or-later
// A round on the real main window: start and stop, the clock and its time-out, what counts
// as a shot and a hit, the difficulty, the report and its award, and the live read-out of
// the motion tick. The clock and the motion tick are driven tick by tick.
#include "support/game_session_test.h"
#include "support/report_cases.h"
#include "ui/pictures/ani_gif.h"
#include "ui/platform/game_timer.h"

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <limits>

namespace {

void Tick(GameTimer* timer, int times = 1)
{
    for (int i = 0; i < times; ++i)
        emit timer->OnTimer();
}

// A press and its release, with the given button, at the widget's centre.
void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(widget, button);
    QTest::mouseRelease(widget, button);
}

// What the window system sends for a double click: press, release, double click, release.
void DoubleClick(QWidget* widget)
{
    QTest::mousePress(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
    QTest::mouseDClick(widget, Qt::LeftButton);
    QTest::mouseRelease(widget, Qt::LeftButton);
}

// A spot of the bare panel, away from both pictures.
constexpr QPoint kBarePanel(20, 20);

} // namespace

class RoundControlTest : public GameSessionTest {
    Q_OBJECT

private slots:
    void StartShowsTheTargetAndStartsBothTimers();
    void ReportShowsTheRoundsFigures_data();
    void ReportShowsTheRoundsFigures();
    void StopBeforeTheFirstTickShowsNoScoreAndNoRate();
    void ClockEndsTheRoundOnItsFortyFirstTick();
    void PressesCountAsShotsAndHits_data();
    void PressesCountAsShotsAndHits();
    void NothingCountsBetweenRounds();
    void TheDisabledPlayAreaDoesNotLookGreyed();
    void ASecondStopReportsTheRoundAsItWasPlayed();
    void GoDuringARoundRestartsTheCounters();
    void OneClickOnTheTrackBarMovesItOneStep();
    void MotionTickMovesTheTargetAndWritesTheLiveLabels();
    void LiveSuccessRateStartsAtZeroInEveryRound();
    void AFailingStepShowsWhatCameBeforeItThenTheErrorBox();

private:
    GameTimer* Timer(const char* name) { return game_->Timer(name); }
    QString Text(const char* label) { return game_->Find<QLabel>(label)->text(); }
    void PlayRound(int shots, int hits, int seconds, int difficulty);
};

void RoundControlTest::PlayRound(int shots, int hits, int seconds, int difficulty)
{
    game_->Find<QSlider>("TrackBar1")->setValue(difficulty);
    game_->Click("Button1");
    for (int i = 0; i < hits; ++i)
        Press(game_->Find<QWidget>("Image1"));
    for (int i = hits; i < shots; ++i)
        Press(game_->Find<QWidget>("Image2"));
    Tick(Timer("Timer2"), seconds);
}

void RoundControlTest::StartShowsTheTargetAndStartsBothTimers()
{
    game_->Click("Button1");
    QCOMPARE(Text("Label12"), QStringLiteral("Temps : 0 secondes"));
    QVERIFY(game_->Find<QWidget>("Image1")->isVisible());
    QVERIFY(game_->Find<QWidget>("Panel1")->isEnabled());
    QVERIFY(!game_->Find<QWidget>("TrackBar1")->isEnabled());
    QVERIFY(Timer("Timer1")->Enabled());
    QVERIFY(Timer("Timer2")->Enabled());
    Tick(Timer("Timer2"));
    QCOMPARE(Text("Label12"), QStringLiteral("Temps : 1 secondes"));
    Tick(Timer("Timer1")); // the live labels have their texts
    QVERIFY(!Text("Label13").isEmpty());

    game_->Click("Button2");
    QVERIFY(!game_->Find<QWidget>("Image1")->isVisible());
    QVERIFY(!game_->Find<QWidget>("Panel1")->isEnabled());
    QVERIFY(game_->Find<QWidget>("TrackBar1")->isEnabled());
    QVERIFY(!Timer("Timer1")->Enabled());
    QVERIFY(!Timer("Timer2")->Enabled());
    for (const char* live : { "Label1", "Label2", "Label12", "Label13", "Label14", "Label15" })
        QVERIFY2(Text(live).isEmpty(), live);
}

void RoundControlTest::ReportShowsTheRoundsFigures_data()
{
    QTest::addColumn<int>("shots");
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<QStringList>("report"); // Label3, Label4, Label6, Label5, Label7, Label16
    QTest::addColumn<QStringList>("boxes");

    for (const test_support::ReportCase& round : test_support::kReportCases) {
        QStringList report;
        for (const char* text : round.report)
            report << QString::fromUtf8(text);
        const QStringList boxes
            = round.award ? QStringList { QString::fromUtf8(round.award) } : QStringList {};
        QTest::newRow(round.why) << round.shots << round.hits << round.seconds << round.difficulty
                                 << report << boxes;
    }
}

void RoundControlTest::ReportShowsTheRoundsFigures()
{
    QFETCH(int, shots);
    QFETCH(int, hits);
    QFETCH(int, seconds);
    QFETCH(int, difficulty);
    QFETCH(QStringList, report);
    QFETCH(QStringList, boxes);
    PlayRound(shots, hits, seconds, difficulty);
    game_->Click("Button2");
    const QStringList shown = { Text("Label3"), Text("Label4"), Text("Label6"), Text("Label5"),
        Text("Label7"), Text("Label16") };
    QCOMPARE(shown, report);
    QCOMPARE(game_->Boxes().Texts(), boxes);
}

void RoundControlTest::StopBeforeTheFirstTickShowsNoScoreAndNoRate()
{
    // At program start nothing has a rate yet.
    game_->Click("Button2");
    QCOMPARE(Text("Label6"), QStringLiteral("Temps : 0 secondes"));
    QCOMPARE(Text("Label5"), QStringLiteral("Réussite : 100%"));
    QVERIFY(Text("Label7").isEmpty());
    QVERIFY(Text("Label16").isEmpty());

    PlayRound(45, 20, 30, 0);
    game_->Click("Button2");
    QCOMPARE(Text("Label16"), QStringLiteral("Cadence : 1.5 tirs/sec."));
    // The round before had a rate; this one has none, and shows none of the other's.
    PlayRound(3, 1, 0, 0);
    game_->Click("Button2");
    QCOMPARE(Text("Label6"), QStringLiteral("Temps : 0 secondes"));
    QVERIFY(Text("Label7").isEmpty());
    QVERIFY(Text("Label16").isEmpty());
    QVERIFY(game_->Boxes().Texts().isEmpty());
}

void RoundControlTest::ClockEndsTheRoundOnItsFortyFirstTick()
{
    // 40 shots and every one a hit: only the 40 seconds keep it from qualifying.
    PlayRound(40, 40, 40, 0);
    QCOMPARE(Text("Label12"), QStringLiteral("Temps : 40 secondes"));
    QVERIFY(Timer("Timer2")->Enabled());
    Tick(Timer("Timer2"));
    QVERIFY(!Timer("Timer2")->Enabled());
    QVERIFY(!Timer("Timer1")->Enabled());
    QCOMPARE(Text("Label6"), QStringLiteral("Temps : 40 secondes"));
    QCOMPARE(Text("Label12"), QStringLiteral("Temps : 40 secondes"));
    QCOMPARE(Text("Label3"), QStringLiteral("Tirs : 40"));
    QVERIFY(game_->Boxes().Texts().isEmpty()); // a time-out never awards a code
}

void RoundControlTest::PressesCountAsShotsAndHits_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("shots");
    QTest::addColumn<QString>("hits");

    QTest::newRow("target") << "Image1" << int(Qt::LeftButton) << false << "Tirs : 1"
                            << "Gagnés : 1";
    QTest::newRow("target, right button") << "Image1" << int(Qt::RightButton) << false << "Tirs : 1"
                                          << "Gagnés : 1";
    QTest::newRow("banner") << "Image2" << int(Qt::LeftButton) << false << "Tirs : 1"
                            << "Gagnés : 0";
    QTest::newRow("bare panel") << "Panel1" << int(Qt::LeftButton) << false << "Tirs : 1"
                                << "Gagnés : 0";
    QTest::newRow("bare panel, middle button")
        << "Panel1" << int(Qt::MiddleButton) << false << "Tirs : 1"
        << "Gagnés : 0";
    QTest::newRow("double click on the panel")
        << "Panel1" << int(Qt::LeftButton) << true << "Tirs : 2"
        << "Gagnés : 0";
    QTest::newRow("double click on the target")
        << "Image1" << int(Qt::LeftButton) << true << "Tirs : 2"
        << "Gagnés : 2";
}

void RoundControlTest::PressesCountAsShotsAndHits()
{
    QFETCH(QString, where);
    QFETCH(int, button);
    QFETCH(bool, doubleClick);
    QFETCH(QString, shots);
    QFETCH(QString, hits);
    game_->Click("Button1");
    QWidget* widget = game_->Find<QWidget>(where.toLatin1().constData());
    if (where == QLatin1String("Panel1")) {
        QTest::mousePress(widget, Qt::MouseButton(button), {}, kBarePanel);
        QTest::mouseRelease(widget, Qt::MouseButton(button), {}, kBarePanel);
        if (doubleClick) {
            QTest::mouseDClick(widget, Qt::MouseButton(button), {}, kBarePanel);
            QTest::mouseRelease(widget, Qt::MouseButton(button), {}, kBarePanel);
        }
    } else if (doubleClick) {
        DoubleClick(widget);
    } else {
        Press(widget, Qt::MouseButton(button));
    }
    game_->Click("Button2");
    QCOMPARE(Text("Label3"), shots);
    QCOMPARE(Text("Label4"), hits);
}

void RoundControlTest::NothingCountsBetweenRounds()
{
    for (const char* where : { "Panel1", "Image2" })
        Press(game_->Find<QWidget>(where));
    PlayRound(3, 1, 1, 0);
    game_->Click("Button2");
    for (const char* where : { "Panel1", "Image2", "Image1" })
        Press(game_->Find<QWidget>(where));
    game_->Click("Button2");
    QCOMPARE(Text("Label3"), QStringLiteral("Tirs : 3"));
    QCOMPARE(Text("Label4"), QStringLiteral("Gagnés : 1"));
}

void RoundControlTest::TheDisabledPlayAreaDoesNotLookGreyed()
{
    QWidget* panel = game_->Find<QWidget>("Panel1");
    QVERIFY(!panel->isEnabled());
    QVERIFY(!game_->Find<TAniGIF>("Image2")->CurrentFrame().isNull());
    const QImage idle = panel->grab().toImage();
    panel->setEnabled(true);
    const QImage enabled = panel->grab().toImage();
    QCOMPARE(idle, enabled);
}

void RoundControlTest::ASecondStopReportsTheRoundAsItWasPlayed()
{
    // Moving the track bar after the round must not reveal the code of a level never played.
    PlayRound(40, 24, 30, 0);
    game_->Click("Button2");
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { "Code : 'Lune grise'" });
    QCOMPARE(Text("Label7"), QStringLiteral("Score : 16000 points"));
    game_->Find<QSlider>("TrackBar1")->setValue(4);
    game_->Click("Button2");
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { "Code : 'Lune grise'" });
    QCOMPARE(Text("Label7"), QStringLiteral("Score : 16000 points"));
    // The next round is played at the difficulty now set.
    PlayRound(40, 24, 30, 4);
    game_->Click("Button2");
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { "Code : 'trois chandelle'" });
    QCOMPARE(Text("Label7"), QStringLiteral("Score : 80000 points"));
}

void RoundControlTest::GoDuringARoundRestartsTheCounters()
{
    PlayRound(5, 2, 7, 0);
    game_->Click("Button1");
    QCOMPARE(Text("Label12"), QStringLiteral("Temps : 0 secondes"));
    Press(game_->Find<QWidget>("Image1"));
    game_->Click("Button2");
    QCOMPARE(Text("Label3"), QStringLiteral("Tirs : 1"));
    QCOMPARE(Text("Label4"), QStringLiteral("Gagnés : 1"));
    QCOMPARE(Text("Label6"), QStringLiteral("Temps : 0 secondes"));
}

void RoundControlTest::OneClickOnTheTrackBarMovesItOneStep()
{
    auto* trackBar = game_->Find<QSlider>("TrackBar1");
    // On the groove near its right end, which lies above the tick marks.
    QTest::mouseClick(
        trackBar, Qt::LeftButton, {}, QPoint(trackBar->width() - 8, trackBar->height() / 3));
    QCOMPARE(trackBar->value(), 1);
    // Difficulty 1 moves the target 5 pixels a tick.
    game_->SetTargetSeedSource([] { return 0u; });
    game_->Click("Button1");
    QWidget* target = game_->Find<QWidget>("Image1");
    const QPoint before = target->pos();
    Tick(Timer("Timer1"));
    QCOMPARE(target->pos() - before, QPoint(5, 5));
}

void RoundControlTest::MotionTickMovesTheTargetAndWritesTheLiveLabels()
{
    game_->SetTargetSeedSource([] { return 0u; }); // no random reversal
    game_->Click("Button1");
    QWidget* target = game_->Find<QWidget>("Image1");
    Tick(Timer("Timer1"));
    QCOMPARE(target->pos(), QPoint(211, 115));
    Tick(Timer("Timer1"));
    QCOMPARE(target->pos(), QPoint(214, 118));
    // While the clock shows 0 the score and the rate keep their default texts.
    QCOMPARE(Text("Label13"), QStringLiteral("Réussite : 0%"));
    QCOMPARE(Text("Label15"), QStringLiteral("Score : 0"));
    QCOMPARE(Text("Label14"), QStringLiteral("Cadence : 0 tirs/sec."));
    QCOMPARE(Text("Label1"), QStringLiteral("Vous avez effectues 0 tirs..."));
    QCOMPARE(Text("Label2"), QStringLiteral("Vous avez eu 0 fois la cible..."));

    for (int i = 0; i < 4; ++i)
        Press(target);
    for (int i = 0; i < 3; ++i)
        Press(game_->Find<QWidget>("Image2"));
    Tick(Timer("Timer2"), 10);
    Tick(Timer("Timer1"));
    QCOMPARE(Text("Label13"), QStringLiteral("Réussite : 57%"));
    QCOMPARE(Text("Label15"), QStringLiteral("Score : 7980 points"));
    QCOMPARE(Text("Label14"), QStringLiteral("Cadence : 0.7 tirs/sec."));
    QCOMPARE(Text("Label1"), QStringLiteral("Vous avez effectues 7 tirs..."));
    QCOMPARE(Text("Label2"), QStringLiteral("Vous avez eu 4 fois la cible..."));
}

void RoundControlTest::LiveSuccessRateStartsAtZeroInEveryRound()
{
    // Neither the last report's rate nor the 100 % of a report without a shot carries over.
    for (const int shots : { 7, 0 }) {
        PlayRound(shots, shots / 2, 3, 0);
        game_->Click("Button2");
        QVERIFY(Text("Label5") != QStringLiteral("Réussite : 0%"));
        game_->Click("Button1");
        Tick(Timer("Timer1"));
        QCOMPARE(Text("Label13"), QStringLiteral("Réussite : 0%"));
        Press(game_->Find<QWidget>("Image1"));
        Tick(Timer("Timer1"));
        QCOMPARE(Text("Label13"), QStringLiteral("Réussite : 100%"));
    }
}

void RoundControlTest::AFailingStepShowsWhatCameBeforeItThenTheErrorBox()
{
    const QStringList overflow = { "[error] Débordement d'entier." };
    PlayRound(5, 5, 5, 0);
    game_->Click("Button2");
    QCOMPARE(Text("Label16"), QStringLiteral("Cadence : 1.0 tirs/sec."));

    // No play reaches an overflow; a track bar stretched past its five positions does.
    auto* trackBar = game_->Find<QSlider>("TrackBar1");
    trackBar->setMaximum(std::numeric_limits<int>::max());
    trackBar->setValue(trackBar->maximum()); // the target's step overflows
    QCOMPARE(game_->Boxes().TakeTexts(), overflow);
    game_->Click("Button1");
    // The test's own ticks only: a real one, due while an error box is open on a busy
    // machine, would fail again and raise a second box.
    for (const char* name : { "Timer1", "Timer2" })
        Timer(name)->SetInterval(std::numeric_limits<int>::max());
    Press(game_->Find<QWidget>("Image1"));
    Tick(Timer("Timer2"));

    // The motion tick fails at its random reversal: the target stays where it was shown.
    QWidget* target = game_->Find<QWidget>("Image1");
    const QPoint before = target->pos();
    Tick(Timer("Timer1"));
    QCOMPARE(game_->Boxes().TakeTexts(), overflow);
    QCOMPARE(target->pos(), before);

    // The report fails at its score: the figures before it are shown, the score emptied,
    // the shooting rate left as it was.
    game_->Click("Button2");
    QCOMPARE(game_->Boxes().TakeTexts(), overflow);
    QCOMPARE(Text("Label3"), QStringLiteral("Tirs : 1"));
    QCOMPARE(Text("Label6"), QStringLiteral("Temps : 1 secondes"));
    QCOMPARE(Text("Label5"), QStringLiteral("Réussite : 100%"));
    QVERIFY(Text("Label7").isEmpty());
    QCOMPARE(Text("Label16"), QStringLiteral("Cadence : 1.0 tirs/sec."));
    QVERIFY(!Timer("Timer1")->Enabled());
}

QTEST_MAIN(RoundControlTest)
#include "round_control_test.moc"
