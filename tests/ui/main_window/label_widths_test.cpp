// SPDX-License-Identifier: GPL-3.0-or-later
// Every label of the main window is wide enough for the widest text it can show, measured in
// the font it is shown in: a clipped report reads "Temps : 40 seconde".
#include "core/round/round_texts.h"
#include "support/game_session.h"

#include <QFontInfo>
#include <QLabel>
#include <QTest>

namespace {

// Bounds of what a round can show. The clock stops at 40 seconds; a player clicks at most
// some twenty times a second, which also bounds the rate; the score is highest for a
// round of perfect shots at that pace at the hardest difficulty.
constexpr int kRoundSeconds = 40;
constexpr int kFastestClicksPerSecond = 20;
constexpr int kMostShots = kRoundSeconds * kFastestClicksPerSecond;
constexpr int kHardestFactor = 5;
// Shots × success % × 100 × factor × 2 / seconds, with every shot a hit.
constexpr int64_t kHighestScore
    = int64_t { kFastestClicksPerSecond } * 100 * 100 * kHardestFactor * 2;

QStringList FromUtf8(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}

QStringList Clocks()
{
    std::vector<std::string> texts;
    for (int seconds = 0; seconds <= kRoundSeconds; ++seconds)
        texts.push_back(zibrac::texts::Clock(seconds));
    return FromUtf8(texts);
}

QStringList Successes()
{
    std::vector<std::string> texts;
    for (int percent = 0; percent <= 100; ++percent)
        texts.push_back(zibrac::texts::Success(percent));
    return FromUtf8(texts);
}

// The rate's widest texts: two-digit whole parts with any tenth.
QStringList Rates()
{
    std::vector<std::string> texts { zibrac::texts::kLiveRateDefault };
    for (int tenths = 0; tenths <= 9; ++tenths)
        texts.push_back(zibrac::texts::Rate({ kFastestClicksPerSecond, tenths }));
    return FromUtf8(texts);
}

QStringList Scores()
{
    return FromUtf8({ zibrac::texts::kLiveScoreDefault, zibrac::texts::Score(kHighestScore) });
}

} // namespace

class LabelWidthsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { session_ = std::make_unique<GameSession>(); }
    void cleanupTestCase() { session_.reset(); }

    void ShownInTheRealFont()
    {
        const QFontInfo font(session_->Find<QLabel>("Label6")->font());
        QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pixelSize(), 11);
    }

    void WideEnoughForEveryText_data()
    {
        using namespace zibrac::texts;
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("live shots") << "Label1" << FromUtf8({ LiveShots(kMostShots) });
        QTest::newRow("live hits") << "Label2" << FromUtf8({ LiveHits(kMostShots) });
        QTest::newRow("live score") << "Label15" << Scores();
        QTest::newRow("live clock") << "Label12" << Clocks();
        QTest::newRow("live success") << "Label13" << Successes();
        QTest::newRow("live rate") << "Label14" << Rates();
        QTest::newRow("report shots") << "Label3" << FromUtf8({ ReportShots(kMostShots) });
        QTest::newRow("report hits") << "Label4" << FromUtf8({ ReportHits(kMostShots) });
        QTest::newRow("report duration") << "Label6" << Clocks();
        QTest::newRow("report success") << "Label5" << Successes();
        QTest::newRow("report rate") << "Label16" << Rates();
        QTest::newRow("report score") << "Label7" << Scores();
        QTest::newRow("difficulty")
            << "Label8" << QStringList { "Choix du niveau de difficultées :" };
        QTest::newRow("easy") << "Label9" << QStringList { "Facile" };
        QTest::newRow("middle") << "Label10" << QStringList { "Intermédiaire" };
        QTest::newRow("hardest") << "Label11" << QStringList { "Malade de la gachette" };
    }

    void WideEnoughForEveryText()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, texts);
        const QLabel* shown = session_->Find<QLabel>(label.toLatin1().constData());
        const QFontMetrics metrics(shown->font());
        for (const QString& text : texts) {
            QVERIFY2(metrics.horizontalAdvance(text) <= shown->contentsRect().width(),
                qPrintable(QStringLiteral("\"%1\" needs %2 px, %3 is %4 px wide")
                               .arg(text)
                               .arg(metrics.horizontalAdvance(text))
                               .arg(label)
                               .arg(shown->contentsRect().width())));
        }
    }

private:
    std::unique_ptr<GameSession> session_;
};

QTEST_MAIN(LabelWidthsTest)
#include "label_widths_test.moc"
