// SPDX-License-Identifier: GPL-3.0-or-later
// The game under long and hostile play: any text at all in the code box, ten thousand
// presses in one round, and hundreds of reward windows and rounds in one run, after which
// the game's memory is back where it was.
#include "support/game_constants.h"
#include "support/game_session_test.h"
#include "ui/platform/game_timer.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <fstream>
#include <random>
#include <set>

namespace {

const QString kIncorrect = QString::fromUtf8(test_support::kIncorrect);

// What each code answers; any other text is incorrect.
const QMap<QString, QString> kAnswers = {
    { QStringLiteral("Lune grise"), QStringLiteral("Niveau 1 débloqué") },
    { QStringLiteral("fête flambé"), QStringLiteral("Niveau 1 et 2 débloqués") },
    { QStringLiteral("sur mer"), QStringLiteral("Niveau 1 à 3 débloqués") },
    { QStringLiteral("le vent"), QStringLiteral("Niveau 1 à 4 débloqués") },
    { QStringLiteral("trois chandelle"), QStringLiteral("Niveau 1 à 5 débloqués") },
    { QStringLiteral("Vortex sombre"),
        QStringLiteral("Le jeu va 10 fois mois vite pendant 40 secondes") },
};

// Random text drawn from every part of Unicode: control characters, Latin-1, the rest of
// the basic plane, the planes beyond it (as surrogate pairs) and lone surrogates; now and
// then a code, or a code with one character changed.
class TextMaker {
public:
    QString Next()
    {
        const int kind = Pick(0, 9);
        if (kind == 0)
            return kAnswers.keys().at(Pick(0, int(kAnswers.size()) - 1));
        if (kind == 1) {
            QString code = kAnswers.keys().at(Pick(0, int(kAnswers.size()) - 1));
            code[Pick(0, int(code.size()) - 1)] = QChar(char16_t(Pick(0x20, 0x17F)));
            return code;
        }
        QString text;
        for (int length = Pick(0, 40); length > 0; --length)
            AppendCharacter(text);
        return text;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void AppendCharacter(QString& text)
    {
        switch (Pick(0, 5)) {
        case 0:
            text += QChar(char16_t(Pick(0x00, 0x1F)));
            break;
        case 1:
            text += QChar(char16_t(Pick(0x20, 0x7E)));
            break;
        case 2:
            text += QChar(char16_t(Pick(0x7F, 0xFF)));
            break;
        case 3:
            text += QChar(char16_t(Pick(0x100, 0xD7FF)));
            break;
        case 4: {
            const char32_t astral = char32_t(Pick(0x10000, 0x10FFFF));
            text += QString::fromUcs4(&astral, 1);
            break;
        }
        default:
            text += QChar(char16_t(Pick(0xD800, 0xDFFF)));
            break; // a lone surrogate
        }
    }

    std::mt19937 random_ { 20261222 };
};

// The resident size of the process, in kibibytes.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:" && status >> value)
            return value;
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

} // namespace

class LongPlayTest : public GameSessionTest {
    Q_OBJECT

private slots:
    void AnyCodeTextGetsExactlyOneOfTheGamesAnswers();
    void TenThousandPressesAreCountedExactly();
    void MemoryIsBackAfterHundredsOfRewardsAndRounds();

private:
    void OpenAndCloseRewards(int count);
    void PlayRounds(int count);
    GameTimer* Timer(const char* name) { return game_->Timer(name); }
};

void LongPlayTest::AnyCodeTextGetsExactlyOneOfTheGamesAnswers()
{
    auto* edit = game_->Find<QLineEdit>("Edit1");
    TextMaker texts;
    std::set<QString> answersSeen;
    for (int i = 0; i < 10000; ++i) {
        QString typed = i == 5000 ? QString(1 << 20, QChar(u'é')) : texts.Next(); // one of 1 MB
        edit->setText(typed);
        const QString shown = edit->text(); // what the game reads
        game_->Click("Button10");
        const QStringList answers = game_->Boxes().TakeTexts();
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first(), kAnswers.value(shown, kIncorrect));
        answersSeen.insert(answers.first());
    }
    QCOMPARE(int(answersSeen.size()), 7); // every answer came up
}

void LongPlayTest::TenThousandPressesAreCountedExactly()
{
    game_->Click("Button1");
    QWidget* target = game_->Find<QWidget>("Image1");
    QWidget* banner = game_->Find<QWidget>("Image2");
    QWidget* panel = game_->Find<QWidget>("Panel1");
    int hits = 0;
    for (int press = 0; press < 10000; ++press) {
        QWidget* where = press % 3 == 0 ? target : press % 3 == 1 ? banner : panel;
        const QPoint spot = where == panel ? QPoint(10, 10) : where->rect().center();
        QTest::mousePress(where, Qt::LeftButton, {}, spot);
        QTest::mouseRelease(where, Qt::LeftButton, {}, spot);
        hits += where == target ? 1 : 0;
        if (press % 100 == 0)
            emit Timer("Timer1")->OnTimer(); // the target keeps moving meanwhile
    }
    game_->Click("Button2");
    QCOMPARE(game_->Find<QLabel>("Label3")->text(), QStringLiteral("Tirs : 10000"));
    QCOMPARE(game_->Find<QLabel>("Label4")->text(), QStringLiteral("Gagnés : %1").arg(hits));
}

void LongPlayTest::OpenAndCloseRewards(int count)
{
    QStringList warnings; // one before every opening of the last level's window
    for (int i = 0; i < count; ++i) {
        const int level = i % 5;
        if (level == 4)
            warnings << QString::fromUtf8(test_support::kCheater);
        game_->Click(test_support::kLevelButtons[level]);
        TRewardForm* window = QList<TRewardForm*> { Form2, Form3, Form4, Form5, Form6 }.at(level);
        QVERIFY(window && window->isVisible());
        QCoreApplication::processEvents(); // its fade-in
        QTest::mouseClick(test_support::FindChild<PictureView>(*window, "Image1"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }
    QCOMPARE(game_->Boxes().TakeTexts(), warnings);
}

void LongPlayTest::PlayRounds(int count)
{
    for (int round = 0; round < count; ++round) {
        game_->Click("Button1");
        for (int shot = 0; shot < 45; ++shot)
            QTest::mouseClick(
                game_->Find<QWidget>(shot % 3 == 2 ? "Image2" : "Image1"), Qt::LeftButton);
        for (int tick = 0; tick < 20; ++tick)
            emit Timer("Timer1")->OnTimer();
        for (int second = 0; second < 25; ++second)
            emit Timer("Timer2")->OnTimer();
        game_->Click("Button2"); // a qualifying round: its award box too
    }
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList(count, QStringLiteral("Code : 'Lune grise'")));
}

void LongPlayTest::MemoryIsBackAfterHundredsOfRewardsAndRounds()
{
    game_->Find<QLineEdit>("Edit1")->setText(QStringLiteral("trois chandelle"));
    game_->Click("Button10");
    QCOMPARE(game_->Boxes().TakeTexts(), QStringList { QStringLiteral("Niveau 1 à 5 débloqués") });
    // Warm up: every window once, a few rounds, so caches hold what they will hold.
    OpenAndCloseRewards(25);
    PlayRounds(10);
    const long before = ResidentKiB();
    OpenAndCloseRewards(500);
    PlayRounds(200);
    const long after = ResidentKiB();
    qInfo("resident size before %ld KiB, after %ld KiB", before, after);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory aside; its leak check covers this run instead");
#else
    QVERIFY2(after - before < 8 * 1024,
        qPrintable(QStringLiteral("grew by %1 KiB").arg(after - before)));
#endif
}

QTEST_MAIN(LongPlayTest)
#include "long_play_test.moc"
