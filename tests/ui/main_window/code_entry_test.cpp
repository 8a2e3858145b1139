// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a code: which levels it unlocks, the message it gets, and slow motion with its two
// timers. What a code unlocked is read back the way a player finds out: through the level
// buttons.
#include "support/game_constants.h"
#include "support/game_session_test.h"
#include "ui/platform/game_timer.h"
#include "ui/rewards/reward_forms.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Enters codes through the game's own controls and checks the message, the levels unlocked and the
// timers. Type fills the edit box and clicks its button; UnlockedLevel then finds the state by
// clicking the level buttons. Messages gather in Boxes() until TakeTexts() removes them, so a case
// has to take a code's answer before it calls UnlockedLevel, which throws away what is waiting.
// The slow motion cases emit the timer's signal themselves instead of waiting forty seconds.
const QString kIncorrect = QString::fromUtf8(test_support::kIncorrect);
const QString kLocked = QString::fromUtf8(test_support::kLocked);
const QString kSlowMotion = QString::fromUtf8(test_support::kSlowMotion);

} // namespace

class CodeEntryTest : public GameSessionTest {
    Q_OBJECT

private slots:
    void EachTextGetsExactlyOneAnswer_data();
    void EachTextGetsExactlyOneAnswer();
    void AWrongCodeLocksWhatWasUnlocked();
    void TheTextStaysInTheBox();
    void SlowMotionSlowsTheTickForFortySeconds();
    void SlowMotionTypedAgainIsNotExtended();
    void SlowMotionEndsInTheMiddleOfARoundAndCarriesOverRounds();

private:
    void Type(const QString& code);
    int UnlockedLevel(); // the highest level whose button opens its picture
    GameTimer* Timer(const char* name) { return game_->Timer(name); }
};

void CodeEntryTest::Type(const QString& code)
{
    auto* edit = game_->Find<QLineEdit>("Edit1");
    // Emptied first, so that entering the same code again still changes the text.
    edit->clear();
    edit->setText(code);
    game_->Click("Button10");
}

// Climbs from level 1 and stops at the first locked one. After the code for level 3, buttons 1 to
// 3 open and the fourth answers kLocked, which gives 3; with everything locked the first click
// ends it at 0. A level unlocked above a locked one would not be seen.
int CodeEntryTest::UnlockedLevel()
{
    // A kLocked left from an earlier click would otherwise be taken for the first level's answer.
    game_->Boxes().TakeTexts();
    int unlocked = 0;
    for (int level = 1; level <= 5; ++level) {
        game_->Click(test_support::kLevelButtons[level - 1]);
        // Taking the texts after each click ties the answer to that level alone.
        if (game_->Boxes().TakeTexts().contains(kLocked))
            break;
        unlocked = level;
    }
    return unlocked;
}

void CodeEntryTest::EachTextGetsExactlyOneAnswer_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // The highest level open afterwards: a level's code opens that level and those below it, and
    // any other text leaves 0.
    QTest::addColumn<int>("unlocked");

    QTest::newRow("level 1") << "Lune grise"
                             << "Niveau 1 débloqué" << 1;
    QTest::newRow("level 2") << "fête flambé"
                             << "Niveau 1 et 2 débloqués" << 2;
    QTest::newRow("level 3") << "sur mer"
                             << "Niveau 1 à 3 débloqués" << 3;
    QTest::newRow("level 4") << "le vent"
                             << "Niveau 1 à 4 débloqués" << 4;
    QTest::newRow("level 5") << "trois chandelle"
                             << "Niveau 1 à 5 débloqués" << 5;
    QTest::newRow("slow motion") << "Vortex sombre" << kSlowMotion << 0;
    QTest::newRow("a leading space") << " Lune grise" << kIncorrect << 0;
    QTest::newRow("a trailing space") << "Lune grise " << kIncorrect << 0;
    QTest::newRow("another case") << "lune grise" << kIncorrect << 0;
    QTest::newRow("an accent left out") << "fete flambé" << kIncorrect << 0;
    QTest::newRow("the empty text") << "" << kIncorrect << 0;
    // QLineEdit keeps 32767 characters unless its limit is changed, so the game may receive a
    // shortened text; it matches no code either way.
    QTest::newRow("a very long text") << QString(100000, QLatin1Char('x')) << kIncorrect << 0;
    QTest::newRow("a code inside a longer text") << "Lune grise grise" << kIncorrect << 0;
    QTest::newRow("the award's whole message") << "Code : 'Lune grise'" << kIncorrect << 0;
}

void CodeEntryTest::EachTextGetsExactlyOneAnswer()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(int, unlocked);
    Type(code);
    // Comparing with a list of one fails on a second message as well as on a missing one.
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { message });
    QCOMPARE(UnlockedLevel(), unlocked);
    // The same click again gives the same answer and the same state.
    Type(code);
    // The level buttons were clicked in between, so this also shows that trying them does not
    // change how a code is answered.
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { message });
    QCOMPARE(UnlockedLevel(), unlocked);
}

void CodeEntryTest::AWrongCodeLocksWhatWasUnlocked()
{
    Type(QStringLiteral("trois chandelle"));
    Type(QStringLiteral("Vortex sombre")); // locks everything, with one message only
    QCOMPARE(game_->Boxes().TakeTexts(), (QStringList { "Niveau 1 à 5 débloqués", kSlowMotion }));
    QCOMPARE(UnlockedLevel(), 0);
    // Unlocks the levels again, so that the wrong code, one letter too long, has something to
    // lock.
    Type(QStringLiteral("trois chandelle"));
    Type(QStringLiteral("trois chandelles"));
    QCOMPARE(game_->Boxes().TakeTexts(), (QStringList { "Niveau 1 à 5 débloqués", kIncorrect }));
    QCOMPARE(UnlockedLevel(), 0);
}

void CodeEntryTest::TheTextStaysInTheBox()
{
    Type(QStringLiteral("Lune grise"));
    QCOMPARE(game_->Find<QLineEdit>("Edit1")->text(), QStringLiteral("Lune grise"));
}

void CodeEntryTest::SlowMotionSlowsTheTickForFortySeconds()
{
    Type(QStringLiteral("Vortex sombre"));
    QCOMPARE(Timer("Timer1")->Interval(), 100);
    QVERIFY(Timer("Timer3")->Enabled());
    // In milliseconds, so forty seconds.
    QCOMPARE(Timer("Timer3")->Interval(), 40000);
    QCOMPARE(Timer("Timer2")->Interval(), 1000); // the round clock keeps its pace
    // Emitting the signal runs the handler at once but does not stop the timer, so the handler
    // itself has to disable Timer3 and restore the interval.
    emit Timer("Timer3")->OnTimer();
    QCOMPARE(Timer("Timer1")->Interval(), 10);
    QVERIFY(!Timer("Timer3")->Enabled());
    QCOMPARE(UnlockedLevel(), 0); // the end of slow motion unlocks nothing
}

void CodeEntryTest::SlowMotionTypedAgainIsNotExtended()
{
    Type(QStringLiteral("Vortex sombre"));
    // Real time has to pass: a timer started again by the second entry would have nearly 40000 ms
    // left, above the 39700 allowed below.
    QTest::qWait(300);
    Type(QStringLiteral("Vortex sombre"));
    QCOMPARE(game_->Boxes().TakeTexts(), (QStringList { kSlowMotion, kSlowMotion }));
    // Still counting from the first entry.
    QVERIFY(Timer("Timer3")->RemainingTime() <= 40000 - 300);
    // A level code during slow motion leaves it running.
    Type(QStringLiteral("sur mer"));
    QVERIFY(Timer("Timer3")->Enabled());
    QCOMPARE(Timer("Timer1")->Interval(), 100);
    // The level code must take its full effect even while slow motion runs.
    QCOMPARE(UnlockedLevel(), 3);
}

void CodeEntryTest::SlowMotionEndsInTheMiddleOfARoundAndCarriesOverRounds()
{
    Type(QStringLiteral("Vortex sombre"));
    game_->Click("Button1");
    game_->Click("Button2");
    game_->Click("Button1");
    // The clicks since the code was typed must leave the slow interval as it was.
    QCOMPARE(Timer("Timer1")->Interval(), 100);
    QVERIFY(Timer("Timer1")->Enabled());
    emit Timer("Timer3")->OnTimer();
    QVERIFY(Timer("Timer1")->Enabled());
    QCOMPARE(Timer("Timer1")->Interval(), 10);
    // The new interval has to apply to the wait already under way; a tick still finishing its old
    // 100 ms could have more than 10 left.
    QVERIFY(Timer("Timer1")->RemainingTime() <= 10);
}

QTEST_MAIN(CodeEntryTest)
#include "code_entry_test.moc"
