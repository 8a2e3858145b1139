// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures' share of the main window's activation, in a working directory of the test's
// own: what is written when, what is loaded, and what a failure shows. Also the
// animated-picture control itself.
#include "core/base/errors.h"
#include "support/committed_pictures.h"
#include "support/game_constants.h"
#include "support/game_session.h"
#include "support/gif_of_frames.h"
#include "support/target_travels.h"
#include "support/watchdog.h"
#include "ui/pictures/ani_gif.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <sys/stat.h>

namespace {

// A file's bytes. What is no plain file (a pipe the game left in place) reads as a mark of
// its own: a test must never block on it.
QByteArray Read(const QString& name)
{
    struct stat status { };
    if (lstat(qPrintable(name), &status) == 0 && !S_ISREG(status.st_mode))
        return QByteArrayLiteral("(not a plain file)");
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Committed(const char* carrier)
{
    const std::vector<uint8_t> bytes = CommittedPicture(carrier);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

const QString kTarget = QString::fromLatin1(test_support::kTargetFile);
const QString kBanner = QString::fromLatin1(test_support::kBannerFile);

} // namespace

class PicturesActivationTest : public QObject {
    Q_OBJECT

private slots:
    void AFreshDirectoryGetsBothPictures();
    void AnEmptyTargetAndAMissingBannerAreBothWrittenAgain();
    void AWholeGifThatTheUserPutThereStays();
    void APipeAsTheBannerNeitherHangsNorStays();
    void ALoneBannerIsReplacedWhole();
    void WithoutTheBallAWholeBannerNotTheGamesOwnIsReplaced();
    void AWholePictureTooLargeToReadIsKeptWithItsBox_data();
    void AWholePictureTooLargeToReadIsKeptWithItsBox();
    void ADirectoryNamedLikeTheTargetGivesTheErrorBoxAndTheGameGoesOn();
    void ALinkPlantedAsTheBannerIsNotFollowed();
    void ComingBackFromARewardTestsAndLoadsAgain();
    void BadPictureFilesAreRefusedWithTheirReason_data();
    void BadPictureFilesAreRefusedWithTheirReason();
    void FilesThatAreNoPictureFileAreRefusedAtOnce();
    void APictureThatCannotBeReadIsShownFromTheGamesOwnCopy();
    void TheBannerPlaysByItselfAndShowsThroughTheBall();

private:
    void ComeBackFromAReward(GameSession& game);
    static bool TargetMovesInARound(GameSession& game);
};

void PicturesActivationTest::ComeBackFromAReward(GameSession& game)
{
    game.Find<QLineEdit>("Edit1")->setText(QStringLiteral("Lune grise"));
    game.Click("Button10");
    game.Click("Button4");
    QTest::mouseClick(test_support::FindChild<PictureView>(*Form2, "Image1"), Qt::LeftButton);
}

// The ball is seen and travels: a round can be played by aiming at it.
bool PicturesActivationTest::TargetMovesInARound(GameSession& game)
{
    auto* target = game.Find<TAniGIF>("Image1");
    game.Click("Button1");
    const bool travels = test_support::TargetTravels(*target);
    game.Click("Button2");
    game.Boxes().TakeTexts();
    return travels;
}

void PicturesActivationTest::AFreshDirectoryGetsBothPictures()
{
    GameSession game;
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    QCOMPARE(
        QDir(game.Directory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList { kBanner, kTarget }));
    QVERIFY(game.Boxes().Texts().isEmpty());
    QVERIFY(!game.Find<TAniGIF>("Image1")->CurrentFrame().isNull());
    QVERIFY(!game.Find<TAniGIF>("Image2")->CurrentFrame().isNull());
}

void PicturesActivationTest::AnEmptyTargetAndAMissingBannerAreBothWrittenAgain()
{
    // What a start cut short after creating the target's file left behind.
    GameSession game(false);
    Write(kTarget, QByteArray());
    Application().ShowMainForm();
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    QVERIFY(game.Boxes().Texts().isEmpty());
    QVERIFY(TargetMovesInARound(game));
}

void PicturesActivationTest::AWholeGifThatTheUserPutThereStays()
{
    GameSession game(false);
    // The ball as the banner, and the banner as the ball: whole pictures, if odd ones.
    Write(kTarget, Committed("Animation1.gif.hex"));
    Write(kBanner, Committed("balgreen.gif.hex"));
    Application().ShowMainForm();
    QCOMPARE(Read(kTarget), Committed("Animation1.gif.hex"));
    QCOMPARE(Read(kBanner), Committed("balgreen.gif.hex"));
    QVERIFY(game.Boxes().Texts().isEmpty());
    QCOMPARE(game.Find<TAniGIF>("Image1")->CurrentFrame().size(), QSize(370, 80));
}

void PicturesActivationTest::APipeAsTheBannerNeitherHangsNorStays()
{
    GameSession game(false);
    QVERIFY(mkfifo(qPrintable(kBanner), 0644) == 0);
    QVERIFY2(zibrac::ReturnedWithinASecond(
                 "the activation", { kBanner.toStdString() }, [] { Application().ShowMainForm(); }),
        "the activation waited for a writer of the pipe planted as the banner");
    QVERIFY(!QFileInfo(kBanner).isSymLink());
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    QVERIFY(game.Boxes().Texts().isEmpty());
}

void PicturesActivationTest::ALoneBannerIsReplacedWhole()
{
    GameSession game(false);
    Write(kBanner, QByteArray(200000, 'x'));
    Application().ShowMainForm();
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
}

void PicturesActivationTest::WithoutTheBallAWholeBannerNotTheGamesOwnIsReplaced()
{
    GameSession game(false);
    Write(kBanner, Committed("balgreen.gif.hex")); // whole, but the ball
    Application().ShowMainForm();
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    QVERIFY(game.Boxes().Texts().isEmpty());
    QCOMPARE(game.Find<TAniGIF>("Image2")->CurrentFrame().size(), QSize(370, 80));
}

void PicturesActivationTest::AWholePictureTooLargeToReadIsKeptWithItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QSize>("shown"); // the size of the game's own picture, shown instead
    QTest::newRow("the ball") << kTarget << kBanner << QSize(42, 42);
    QTest::newRow("the banner") << kBanner << kTarget << QSize(370, 80);
}

// A whole GIF followed by more than the game reads: the user's, perhaps, so it stays, and
// the box says why it is not shown, as for any other picture too large.
void PicturesActivationTest::AWholePictureTooLargeToReadIsKeptWithItsBox()
{
    QFETCH(QString, name);
    QFETCH(QString, other);
    QFETCH(QSize, shown);
    GameSession game(false);
    const QByteArray own = Committed(name == kTarget ? "balgreen.gif.hex" : "Animation1.gif.hex");
    const QByteArray large = own + QByteArray(9 << 20, 'j');
    Write(name, large);
    Write(other, Committed(other == kTarget ? "balgreen.gif.hex" : "Animation1.gif.hex"));
    Application().ShowMainForm();
    QCOMPARE(game.Boxes().TakeTexts(),
        QStringList { QStringLiteral("[error] Impossible de charger l'image animée « %1 » "
                                     "(Fichier trop volumineux).")
                          .arg(name) });
    QVERIFY(Read(name) == large);
    const char* control = name == kTarget ? "Image1" : "Image2";
    QCOMPARE(game.Find<TAniGIF>(control)->CurrentFrame().size(), shown);
    QVERIFY(TargetMovesInARound(game));
}

void PicturesActivationTest::ADirectoryNamedLikeTheTargetGivesTheErrorBoxAndTheGameGoesOn()
{
    GameSession game(false);
    QVERIFY(QDir().mkdir(kTarget));
    Application().ShowMainForm();
    QCOMPARE(game.Boxes().TakeTexts(), QStringList { "[error] Accès au fichier refusé." });
    QVERIFY(QFileInfo(kTarget).isDir());
    QVERIFY(!QFile::exists(kBanner));
    // The pictures come from the game's own copy; a round still plays, with a ball to aim at.
    QVERIFY(TargetMovesInARound(game));
    game.Click("Button1");
    QTest::mouseClick(game.Find<QWidget>("Image2"), Qt::LeftButton);
    game.Click("Button2");
    QCOMPARE(game.Find<QLabel>("Label3")->text(), QStringLiteral("Tirs : 1"));
}

void PicturesActivationTest::ALinkPlantedAsTheBannerIsNotFollowed()
{
    GameSession game(false);
    Write(QStringLiteral("precious.txt"), "keep me");
    QVERIFY(QFile::link(QStringLiteral("precious.txt"), kBanner));
    Application().ShowMainForm();
    QCOMPARE(Read(QStringLiteral("precious.txt")), QByteArray("keep me"));
    QVERIFY(!QFileInfo(kBanner).isSymLink());
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
}

void PicturesActivationTest::ComingBackFromARewardTestsAndLoadsAgain()
{
    GameSession game;
    QVERIFY(QFile::remove(kTarget));
    QVERIFY(QFile::remove(kBanner));
    ComeBackFromAReward(game);
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));

    // A banner spoiled in the meantime is written again; the whole ball is not.
    struct stat ball { };
    QVERIFY(stat(qPrintable(kTarget), &ball) == 0);
    Write(kBanner, "not a picture");
    ComeBackFromAReward(game);
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    struct stat ballAfter { };
    QVERIFY(stat(qPrintable(kTarget), &ballAfter) == 0);
    QCOMPARE(ballAfter.st_ino, ball.st_ino);
    QVERIFY(!game.Boxes().TakeTexts().join(QLatin1Char(' ')).contains(QLatin1String("[error]")));
}

void PicturesActivationTest::BadPictureFilesAreRefusedWithTheirReason_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("whole"); // a whole GIF, if one the game will not show
    const QByteArray banner = Committed("Animation1.gif.hex");
    QByteArray damaged = banner;
    for (qsizetype i = 2000; i < 2100; ++i)
        damaged[i] = char(0xFF);
    QTest::newRow("empty") << QByteArray() << "ce n'est pas une image GIF" << false;
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) << "ce n'est pas une image GIF"
                           << false;
    QTest::newRow("cut in half") << banner.left(banner.size() / 2) << "image GIF endommagée"
                                 << false;
    QTest::newRow("without its trailer") << banner.chopped(1) << "image GIF endommagée" << false;
    QTest::newRow("damaged picture data") << damaged << "image GIF endommagée" << false;
    using Frames = std::vector<std::pair<uint32_t, uint32_t>>;
    const auto gif = [](uint32_t width, uint32_t height, Frames frames) {
        const std::vector<uint8_t> bytes = GifOfFrames(width, height, std::move(frames));
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    };
    QTest::newRow("a 4000 × 4000 frame")
        << gif(4000, 4000, Frames { { 4000, 4000 } }) << "image GIF trop grande" << false;
    QTest::newRow("a 65535 × 65535 screen")
        << gif(65535, 65535, Frames { { 1, 1 } }) << "image GIF trop grande" << true;
    QTest::newRow("a 16384-wide image")
        << gif(42, 42, Frames { { 16384, 1 } }) << "image GIF trop grande" << false;
    QTest::newRow("a thousand and one frames")
        << gif(1, 1, Frames(1001, { 1, 1 })) << "image GIF de trop d'images" << true;
    QTest::newRow("frames too costly together")
        << gif(1024, 1024, Frames(9, { 1, 1 })) << "image GIF trop lourde à afficher" << true;
    // 23 KB that would cost gigabytes: the empty screen takes the frame's far edges.
    const std::vector<uint8_t> offset
        = GifOfPlacedFrames(0, 0, std::vector<PlacedFrame>(1000, { 2000, 1000, 1, 1 }));
    QTest::newRow("a thousand pixels at (2000, 1000) on an empty screen")
        << QByteArray(reinterpret_cast<const char*>(offset.data()), qsizetype(offset.size()))
        << "image GIF trop lourde à afficher" << true;
}

void PicturesActivationTest::FilesThatAreNoPictureFileAreRefusedAtOnce()
{
    GameSession game;
    auto* banner = game.Find<TAniGIF>("Image2");
    QVERIFY(mkfifo("pipe", 0644) == 0);
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), QStringLiteral("endless")));
    QFile sparse(QStringLiteral("sparse"));
    QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(20) << 30));
    sparse.close();
    const struct {
        const char* name;
        const char* reason;
    } cases[] = { { "pipe", "Pas un fichier ordinaire" }, { "endless", "Pas un fichier ordinaire" },
        { "sparse", "Fichier trop volumineux" } };
    for (const auto& refused : cases) {
        QString refusal;
        const auto load = [&] {
            try {
                banner->LoadGIFFile(QString::fromLatin1(refused.name));
            } catch (const zibrac::GameError& error) {
                refusal = QString::fromUtf8(error.what());
            }
        };
        QVERIFY2(zibrac::ReturnedWithinASecond(refused.name, { "pipe" }, load),
            qPrintable(QStringLiteral("loading %1 waited").arg(QLatin1String(refused.name))));
        QCOMPARE(refusal,
            QStringLiteral("Impossible de charger l'image animée « %1 » (%2)")
                .arg(QLatin1String(refused.name), QString::fromUtf8(refused.reason)));
    }
}

// A whole GIF that the user put there stays, but may still be one the game will not show:
// the error box says why, and the ball is shown from the game's own copy.
void PicturesActivationTest::APictureThatCannotBeReadIsShownFromTheGamesOwnCopy()
{
    GameSession game(false);
    const std::vector<uint8_t> tooMany
        = GifOfFrames(1, 1, std::vector<std::pair<uint32_t, uint32_t>>(1001, { 1, 1 }));
    const QByteArray planted(
        reinterpret_cast<const char*>(tooMany.data()), qsizetype(tooMany.size()));
    Write(kTarget, planted);
    Application().ShowMainForm();
    QCOMPARE(game.Boxes().TakeTexts(),
        QStringList { "[error] Impossible de charger l'image animée « balgreen.gif » (image GIF de "
                      "trop d'images)." });
    QCOMPARE(Read(kTarget), planted);
    QCOMPARE(game.Find<TAniGIF>("Image1")->CurrentFrame().size(), QSize(42, 42));
    QVERIFY(TargetMovesInARound(game));
}

void PicturesActivationTest::BadPictureFilesAreRefusedWithTheirReason()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QFETCH(bool, whole);
    // As the target's file, found at the first activation: written again, no box; or, a
    // whole GIF, left as it is, with the error box giving the reason.
    {
        GameSession game(false);
        Write(kTarget, content);
        Application().ShowMainForm();
        const QStringList boxes = game.Boxes().TakeTexts();
        if (whole) {
            QCOMPARE(boxes,
                QStringList { QStringLiteral(
                    "[error] Impossible de charger l'image animée « balgreen.gif » (%1).")
                                  .arg(reason) });
            QCOMPARE(Read(kTarget), content);
        } else {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
        }
    }
    // Loaded into a control that shows a picture already: it goes on showing it.
    GameSession game;
    auto* banner = game.Find<TAniGIF>("Image2");
    const QImage before = banner->CurrentFrame().toImage();
    Write(QStringLiteral("bad.gif"), content);
    try {
        banner->LoadGIFFile(QStringLiteral("bad.gif"));
        QFAIL("a bad picture was loaded");
    } catch (const zibrac::GameError& error) {
        QCOMPARE(QString::fromUtf8(error.what()),
            QStringLiteral("Impossible de charger l'image animée « bad.gif » (%1)").arg(reason));
    }
    QCOMPARE(banner->CurrentFrame().toImage(), before);
}

void PicturesActivationTest::TheBannerPlaysByItselfAndShowsThroughTheBall()
{
    GameSession game;
    auto* banner = game.Find<TAniGIF>("Image2");
    const QImage first = banner->CurrentFrame().toImage();
    QVERIFY(QTest::qWaitFor([&] { return banner->CurrentFrame().toImage() != first; }, 2000));

    // Around the ball its picture is transparent: the play area shows through it. Pixel for
    // pixel, the ball's square shows the ball where its picture is opaque and, elsewhere,
    // what the play area shows there without it; on a spot at the play area's left edge,
    // clear of the banner, the bevel's and the panel's own colours both.
    auto* target = game.Find<TAniGIF>("Image1");
    const QImage ball = target->CurrentFrame().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(ball.size(), QSize(42, 42));
    QCOMPARE(qAlpha(ball.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(ball.pixel(21, 21)), 255);
    game.Click("Button1");
    auto* panel = game.Find<QWidget>("Panel1");
    const QRect spot(0, 260, 42, 42);
    target->move(spot.topLeft() + QPoint(100, 0));
    const QImage bare = panel->grab(spot).toImage().convertToFormat(QImage::Format_ARGB32);
    target->move(spot.topLeft());
    const QImage area = panel->grab(spot).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(area.pixelColor(2, 2), panel->palette().color(QPalette::Window));
    for (int y = 0; y < ball.height(); ++y) {
        for (int x = 0; x < ball.width(); ++x) {
            const int alpha = qAlpha(ball.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255, qPrintable(QStringLiteral("alpha %1").arg(alpha)));
            const QRgb expected = alpha == 0 ? bare.pixel(x, y) : ball.pixel(x, y);
            QVERIFY2(qRgb(qRed(area.pixel(x, y)), qGreen(area.pixel(x, y)), qBlue(area.pixel(x, y)))
                    == qRgb(qRed(expected), qGreen(expected), qBlue(expected)),
                qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(PicturesActivationTest)
#include "pictures_activation_test.moc"
