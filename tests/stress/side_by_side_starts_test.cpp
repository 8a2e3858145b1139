// SPDX-License-Identifier: GPL-3.0-or-later
// Ten games started at once in one empty folder, again and again: each writes both pictures
// while the others write the same ones, and none of them shows a box. The folder ends with
// the two whole pictures and nothing else. Each game is this test started again with
// --start-in, and all ten wait for one signal to activate their main window together.
#include "support/box_answerer.h"
#include "support/child_game.h"
#include "support/game_session.h"
#include "ui/pictures/embedded_pictures.h"
#include "ui/platform/application.h"
#include "ui/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

constexpr int kGames = 10;
constexpr int kRounds = 20;

// One game: started, it waits until the go file exists, then shows its main window, whose
// activation writes the pictures, and prints every box it was shown, one a line.
int StartIn(int& argc, char** argv)
{
    ChildGame game(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (!game.EnteredDirectory())
        return 3;
    game.Start();
    TApplication& application = game.Application();
    BoxAnswerer& boxes = game.Boxes();
    std::printf("ready\n");
    std::fflush(stdout);
    const QString go = QString::fromLocal8Bit(argv[3]);
    while (!QFile::exists(go))
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    application.ShowMainForm();
    for (const QString& box : boxes.TakeTexts())
        std::printf("box: %s\n", qPrintable(box));
    return 0;
}

QByteArray Read(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const ChildCase kStartIn { "--start-in", 2, StartIn };

} // namespace

class SideBySideStartsTest : public QObject {
    Q_OBJECT

private slots:
    void TenGamesStartedTogetherShowNoBoxAndLeaveBothPicturesWhole();
};

void SideBySideStartsTest::TenGamesStartedTogetherShowNoBoxAndLeaveBothPicturesWhole()
{
    for (int round = 1; round <= kRounds; ++round) {
        QTemporaryDir folder;
        QTemporaryDir signal;
        const QString go = signal.filePath(QStringLiteral("go"));
        std::vector<std::unique_ptr<QProcess>> games;
        for (int i = 0; i < kGames; ++i) {
            games.push_back(std::make_unique<QProcess>());
            StartChild(*games.back(), kStartIn, { folder.path(), go });
        }
        // All of them ready, then all of them at once.
        for (const auto& game : games)
            QVERIFY(game->waitForReadyRead(60000));
        QFile(go).open(QIODevice::WriteOnly);
        QStringList seen;
        for (const auto& game : games) {
            QVERIFY(game->waitForFinished(60000));
            QCOMPARE(game->exitCode(), 0);
            const QString out = QString::fromLocal8Bit(game->readAllStandardOutput());
            for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                if (line != QLatin1String("ready"))
                    seen << line;
        }
        const QByteArray where = "round " + QByteArray::number(round);
        QVERIFY2(seen.isEmpty(), qPrintable(where + ": " + seen.join(QLatin1Char('|'))));
        const QDir files(folder.path());
        QCOMPARE(
            files.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList { QStringLiteral("Animation1.gif"), QStringLiteral("balgreen.gif") }));
        QVERIFY2(Read(files.filePath(QStringLiteral("balgreen.gif"))) == EmbeddedTargetBytes(),
            where.constData());
        QVERIFY2(Read(files.filePath(QStringLiteral("Animation1.gif"))) == EmbeddedBannerBytes(),
            where.constData());
    }
}

int main(int argc, char** argv)
{
    return RunTestOrChild<SideBySideStartsTest>(argc, argv, kStartIn);
}

#include "side_by_side_starts_test.moc"
