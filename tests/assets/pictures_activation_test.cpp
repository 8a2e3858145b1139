// The pictures' share of the main window's activation, in a working directory of the test's
// own: what is written when, what is loaded, and what a failure shows. Also the
// animated-picture control itself.
#include "core/base/errors.h"
#include "ui/pictures/ani_gif.h"
#include "committed_pictures.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"
#include "support/game_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

namespace {

// A missing file and an empty one both read as an empty array, so tests that need to tell them
// apart ask QFile::exists as well.
QByteArray Read(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the content of the file. A failed QVERIFY only leaves this helper, and the calling test
// goes on. The file is flushed and closed when the QFile goes out of scope.
void Write(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray Committed(const char* carrier)
{
    const std::vector<uint8_t> bytes = CommittedPicture(carrier);
    // The QByteArray takes its own copy of the bytes, so it outlives the local vector.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Both names are relative, so they mean files in the current working directory, and a GameSession
// has to exist before they are read or written.
const QString kTarget = QStringLiteral("balgreen.gif");
const QString kBanner = QStringLiteral("Animation1.gif");

} // namespace

// Each test makes its own GameSession, so files and windows do not carry over from one to the
// next.
class PicturesActivationTest : public QObject {
    Q_OBJECT

private slots:
    void aFreshDirectoryGetsBothPictures();
    void aTargetFileEvenEmptyMeansNothingIsWrittenButBothLoadsRun();
    void aLoneBannerIsReplacedWhole();
    void aDirectoryNamedLikeTheTargetGivesTheErrorBoxAndTheGameGoesOn();
    void aLinkPlantedAsTheBannerIsNotFollowed();
    void comingBackFromARewardTestsAndLoadsAgain();
    // Fills the table for the slot of the same name without _data, which Qt Test then runs once
    // for each row.
    void badPictureFilesAreRefusedWithTheirReason_data();
    void badPictureFilesAreRefusedWithTheirReason();
    void theBannerPlaysByItselfAndShowsThroughTheBall();

private:
    void ComeBackFromAReward(GameSession& game);
};

// Brings the main window to a new activation by the user's own path: type the text, press the two
// buttons, then click the picture on Form2. The pictures are tested for and loaded again on the
// way back, so callers arrange the files first and look at the results afterwards.
void PicturesActivationTest::ComeBackFromAReward(GameSession& game)
{
    game.Find<QLineEdit>("Edit1")->setText(QStringLiteral("Lune grise"));
    game.Click("Button10");
    game.Click("Button4");
    QTest::mouseClick(Form2->findChild<PictureView*>(QStringLiteral("Image1")), Qt::LeftButton);
}

void PicturesActivationTest::aFreshDirectoryGetsBothPictures()
{
    GameSession game;
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    // Hidden entries are listed too, because a temporary whose name starts with a dot would
    // otherwise go unnoticed.
    QCOMPARE(QDir(game.Directory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList { kBanner, kTarget }));
    QVERIFY(game.Boxes().Texts().isEmpty());
    // A frame that is not null shows that the file was not only written but also loaded into its
    // control.
    QVERIFY(!game.Find<TAniGIF>("Image1")->CurrentFrame().isNull());
    QVERIFY(!game.Find<TAniGIF>("Image2")->CurrentFrame().isNull());
}

void PicturesActivationTest::aTargetFileEvenEmptyMeansNothingIsWrittenButBothLoadsRun()
{
    GameSession game(false);
    Write(kTarget, QByteArray());
    Application().ShowMainForm();
    QVERIFY(!QFile::exists(kBanner));
    QCOMPARE(Read(kTarget), QByteArray());
    // The first load fails, which ends the activation there.
    QCOMPARE(game.Boxes().TakeTexts(),
             QStringList { "[error] Impossible de charger l'image animée « balgreen.gif » (ce n'est pas une image GIF)." });

    // With a good target, the banner's load runs and finds no file.
    Write(kTarget, Committed("balgreen.gif.hex"));
    ComeBackFromAReward(game);
    QCOMPARE(game.Boxes().TakeTexts().last(),
             QStringLiteral("[error] Impossible de charger l'image animée « Animation1.gif » (Fichier introuvable)."));
    QVERIFY(!QFile::exists(kBanner));
}

void PicturesActivationTest::aLoneBannerIsReplacedWhole()
{
    // Passing false leaves the main form unshown, so the test can place files before the first
    // activation, which ShowMainForm then sets off.
    GameSession game(false);
    // The name is taken by a large file that is no GIF. Comparing every byte afterwards shows that
    // none of the old content remains.
    Write(kBanner, QByteArray(200000, 'x'));
    Application().ShowMainForm();
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
}

void PicturesActivationTest::aDirectoryNamedLikeTheTargetGivesTheErrorBoxAndTheGameGoesOn()
{
    GameSession game(false);
    QVERIFY(QDir().mkdir(kTarget));
    Application().ShowMainForm();
    // Comparing the whole list requires exactly one box. Its text is the file error's message with
    // a full stop added.
    QCOMPARE(game.Boxes().TakeTexts(), QStringList { "[error] Accès au fichier refusé." });
    QVERIFY(QFileInfo(kTarget).isDir());
    // The target is written first, so its failure keeps the banner from being written.
    QVERIFY(!QFile::exists(kBanner));
    // A round still plays.
    game.Click("Button1");
    // This single click on the picture is the one shot that the label must count below.
    QTest::mouseClick(game.Find<QWidget>("Image2"), Qt::LeftButton);
    game.Click("Button2");
    QCOMPARE(game.Find<QLabel>("Label3")->text(), QStringLiteral("Tirs : 1"));
}

void PicturesActivationTest::aLinkPlantedAsTheBannerIsNotFollowed()
{
    GameSession game(false);
    Write(QStringLiteral("precious.txt"), "keep me");
    // The first argument is what the link points at and the second is the link itself, so the
    // banner's name leads to precious.txt.
    QVERIFY(QFile::link(QStringLiteral("precious.txt"), kBanner));
    Application().ShowMainForm();
    QCOMPARE(Read(QStringLiteral("precious.txt")), QByteArray("keep me"));
    // The bytes read through a link that was followed would look right as well, so the name itself
    // must no longer be a link.
    QVERIFY(!QFileInfo(kBanner).isSymLink());
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));
}

void PicturesActivationTest::comingBackFromARewardTestsAndLoadsAgain()
{
    GameSession game;
    // Both files go while the game is running, so only the next activation can bring them back.
    QVERIFY(QFile::remove(kTarget));
    QVERIFY(QFile::remove(kBanner));
    ComeBackFromAReward(game);
    QCOMPARE(Read(kTarget), Committed("balgreen.gif.hex"));
    QCOMPARE(Read(kBanner), Committed("Animation1.gif.hex"));

    // The target's file is there now: nothing is written, but both pictures load again.
    Write(kBanner, "not a picture");
    ComeBackFromAReward(game);
    QCOMPARE(game.Boxes().TakeTexts().last(),
             QStringLiteral("[error] Impossible de charger l'image animée « Animation1.gif » (ce n'est pas une image GIF)."));
}

void PicturesActivationTest::badPictureFilesAreRefusedWithTheirReason_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray banner = Committed("Animation1.gif.hex");
    // The copy detaches on its first change, so banner stays whole for the rows that cut it.
    QByteArray damaged = banner;
    // A hundred bytes, 2000 to 2099, are overwritten while the length, signature and trailer stay
    // as they were. The picture must be longer than 2100 bytes for the indices to be valid.
    for (qsizetype i = 2000; i < 2100; ++i)
        damaged[i] = char(0xFF);
    QTest::newRow("empty") << QByteArray() << "ce n'est pas une image GIF";
    // The length is given explicitly and covers the eight bytes of the PNG signature.
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n", 8) << "ce n'est pas une image GIF";
    // The signature survives the cut, so the reason changes from not being a GIF to being a
    // damaged one.
    QTest::newRow("cut in half") << banner.left(banner.size() / 2) << "image GIF endommagée";
    // All the picture data is there and only the final byte is missing, yet the file still counts
    // as damaged.
    QTest::newRow("without its trailer") << banner.chopped(1) << "image GIF endommagée";
    QTest::newRow("damaged picture data") << damaged << "image GIF endommagée";
}

void PicturesActivationTest::badPictureFilesAreRefusedWithTheirReason()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    // As the target's file, found at the first activation: the error box, and the game
    // goes on.
    {
        GameSession game(false);
        Write(kTarget, content);
        Application().ShowMainForm();
        QCOMPARE(game.Boxes().TakeTexts(),
                 QStringList { QStringLiteral("[error] Impossible de charger l'image animée « balgreen.gif » (%1).").arg(reason) });
        game.Click("Button1");
        QTest::mouseClick(game.Find<QWidget>("Image2"), Qt::LeftButton);
        game.Click("Button2");
        QCOMPARE(game.Find<QLabel>("Label3")->text(), QStringLiteral("Tirs : 1"));
    }
    // Loaded into a control that shows a picture already: it goes on showing it.
    GameSession game;
    auto* banner = game.Find<TAniGIF>("Image2");
    // Frames are compared as images because QPixmap has no equality operator.
    const QImage before = banner->CurrentFrame().toImage();
    Write(QStringLiteral("bad.gif"), content);
    try {
        banner->LoadGIFFile(QStringLiteral("bad.gif"));
        // Reached only when the load raises nothing, since an error jumps straight to the handler.
        QFAIL("a bad picture was loaded");
    } catch (const zibrac::GameError& error) {
        // The message is UTF-8 and has accents and French quotation marks, so it is decoded as
        // such before the comparison. Unlike the text in the box, it has no prefix and no full
        // stop.
        QCOMPARE(QString::fromUtf8(error.what()),
                 QStringLiteral("Impossible de charger l'image animée « bad.gif » (%1)").arg(reason));
    }
    // The test itself does not turn the event loop between the two frames, so the animation's own
    // progress is not expected to change the picture here.
    QCOMPARE(banner->CurrentFrame().toImage(), before);
}

void PicturesActivationTest::theBannerPlaysByItselfAndShowsThroughTheBall()
{
    GameSession game;
    auto* banner = game.Find<TAniGIF>("Image2");
    const QImage first = banner->CurrentFrame().toImage();
    // The wait runs the event loop, which the animation needs to advance, and returns as soon as a
    // frame differs from the first. Two seconds is the limit, not a fixed delay.
    QVERIFY(QTest::qWaitFor([&] { return banner->CurrentFrame().toImage() != first; }, 2000));

    // Around the ball its picture is transparent: the play area shows through it.
    auto* target = game.Find<TAniGIF>("Image1");
    const QImage ball = target->CurrentFrame().toImage();
    QCOMPARE(ball.size(), QSize(42, 42));
    // The picture is 42 by 42, so (0, 0) is a corner outside the ball, fully transparent, and (21,
    // 21) is in its middle, fully opaque.
    QCOMPARE(qAlpha(ball.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(ball.pixel(21, 21)), 255);
    game.Click("Button1");
    // At the panel's origin, the panel's coordinates and the picture's are the same, so the
    // grabbed square covers exactly the ball's picture.
    target->move(0, 0);
    // Grabbing the panel draws its children too, so the pixel checked below is the result of the
    // ball's picture laid over the panel. At (2, 2) the panel's own background colour must remain.
    const QImage area = game.Find<QWidget>("Panel1")->grab(QRect(0, 0, 42, 42)).toImage();
    QCOMPARE(area.pixelColor(2, 2), game.Find<QWidget>("Panel1")->palette().color(QPalette::Window));
}

QTEST_MAIN(PicturesActivationTest)
#include "pictures_activation_test.moc"
