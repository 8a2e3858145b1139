// SPDX-License-Identifier: GPL-3.0-or-later
// The reward windows' fades on a real X server, counted in the requests the game sends it:
// a window never shown fades in without a word to the server, one on screen asks at every
// setting whether the server has it.
#include "support/game_session.h"
#include "ui/rewards/reward_forms.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The number the server will give the next request: each request the game sends takes one.
unsigned int NextRequest()
{
    return xcb_no_operation(Connection()).sequence + 1;
}

bool FadeInDone(TRewardForm& window)
{
    return !FindTimer(window, "Timer1").Enabled();
}

// The requests sent from the fade-in's first setting to its last, and how many settings.
struct Counted {
    bool done = false;
    unsigned int requests = 0;
    int settings = 0;
};

Counted CountFadeIn(TRewardForm& window)
{
    Counted counted;
    unsigned int first = 0;
    QObject::connect(&window, &TRewardForm::AlphaBlendValueSet, [&](int value) {
        ++counted.settings;
        if (value == 1)
            first = NextRequest();
        else if (value == 255)
            counted.requests = NextRequest() - first - 1; // besides the counting one
    });
    counted.done = QTest::qWaitFor([&] { return FadeInDone(window); });
    return counted;
}

} // namespace

class FadesOnXTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Connection())
            QSKIP("not on an X server");
    }

    void AWindowNeverShownFadesInWithoutAWordToTheServer();
    void AWindowOnScreenWaitsForTheServerAtEverySetting();
};

void FadesOnXTest::AWindowNeverShownFadesInWithoutAWordToTheServer()
{
    TForm2 window;
    const Counted counted = CountFadeIn(window);
    QVERIFY(counted.done);
    QCOMPARE(counted.settings, 255);
    QCOMPARE(counted.requests, 0u);
    QCOMPARE(window.AlphaBlendValue(), 255);
    QVERIFY(!window.testAttribute(Qt::WA_WState_Created));
    QCOMPARE(window.internalWinId(), WId(0));
}

void FadesOnXTest::AWindowOnScreenWaitsForTheServerAtEverySetting()
{
    GameSession game;
    game.Find<QLineEdit>("Edit1")->setText(QStringLiteral("sur mer"));
    game.Click("Button10");
    game.Boxes().TakeTexts();
    game.Click("Button7");
    const Counted counted = CountFadeIn(*Form4);
    QVERIFY(counted.done);
    QCOMPARE(counted.settings, 255);
    // The count's own check: every setting after the first, which the window has already,
    // changes the window's property and asks a question after it.
    QVERIFY2(counted.requests >= 2 * 254, qPrintable(QString::number(counted.requests)));
}

QTEST_MAIN(FadesOnXTest)
#include "fades_on_x_test.moc"
