// SPDX-License-Identifier: GPL-3.0-or-later
// The game's message boxes belong to the main window: each one, the error box too, is
// its transient child whichever window had the focus, shows the game's icon, names the
// program in the task bar, and is wide enough for a title bar to show "Jeu de Zibrac"
// beside a window manager's buttons.
#include "support/game_session_test.h"
#include "ui/platform/message_box.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// What a title bar under a common window manager takes: the caption in its bold title
// font and four buttons.
constexpr int kWidthForTheCaption = 200;

struct BoxSeen {
    QString text;
    bool ownedByTheMainWindow = false;
    bool gameIcon = false;
    QString iconText;
    int width = 0;
};

QImage IconPicture(const QWidget& window)
{
    return window.windowIcon().pixmap(32, 32).toImage();
}

} // namespace

class BoxOwnershipTest : public GameSessionTest {
    Q_OBJECT

private slots:
    void init()
    {
        GameSessionTest::init();
        seen_.clear();
        game_->Boxes().WhileOpen([this](MessageDialog& box) {
            seen_.push_back({ box.Text(), box.parentWidget() == &game_->Main(),
                !IconPicture(box).isNull() && IconPicture(box) == IconPicture(game_->Main()),
                box.windowIconText(), box.frameGeometry().width() });
        });
    }

    void EveryBoxOfInfosBelongsToTheMainWindow()
    {
        game_->Click("Button6");
        CheckEveryBox(3);
    }

    // The error box of a handler that ran while a reward window had the focus.
    void TheErrorBoxBelongsToTheMainWindow()
    {
        game_->Find<QLineEdit>("Edit1")->setText(QStringLiteral("Lune grise"));
        game_->Click("Button10");
        game_->Click("Button4");
        QVERIFY(Form2 && Form2->isVisible());
        QFile::remove(QStringLiteral("balgreen.gif"));
        QVERIFY(QDir().mkdir(QStringLiteral("balgreen.gif")));
        QTest::mouseClick(test_support::FindChild<PictureView>(*Form2, "Image1"), Qt::LeftButton);
        QCOMPARE(game_->Boxes().Texts().last(), QStringLiteral("[error] Accès au fichier refusé."));
        CheckEveryBox(2);
    }

    void ABoxShownWithNoWindowFocusedBelongsToTheMainWindow()
    {
        game_->Main().hide();
        ShowMessage(QStringLiteral("x"));
        CheckEveryBox(1);
    }

private:
    void CheckEveryBox(int count)
    {
        QCOMPARE(int(seen_.size()), count);
        for (const BoxSeen& box : seen_) {
            QVERIFY2(box.ownedByTheMainWindow, qPrintable(box.text));
            QVERIFY2(box.gameIcon, qPrintable(box.text));
            QCOMPARE(box.iconText, QStringLiteral("Jeu de Zibrac"));
            QVERIFY2(box.width >= kWidthForTheCaption, qPrintable(QString::number(box.width)));
        }
    }

    std::vector<BoxSeen> seen_;
};

QTEST_MAIN(BoxOwnershipTest)
#include "box_ownership_test.moc"
