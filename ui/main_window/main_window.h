// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/hex_unpacker.h"
#include "core/rewards/unlocking.h"
#include "core/round/random_generator.h"
#include "core/round/round.h"
#include "ui/platform/form.h"
#include "ui_main_window.h"

#include <QPointer>
#include <cstdint>

class GameTimer;
class QLabel;
namespace zibrac {
struct ShrinkStep;
}

// The main window, the shooting range: the play area where the target bounces over its
// banner, the live read-out and the report of the round, the difficulty, the codes and the
// buttons of the reward pictures. Its handlers read the controls, call the game's rules and
// write the controls back.
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

protected:
    // Writes the pictures if needed, loads them and puts the target back at rest.
    void FormActivate() override;
    // The shrink animation, on every close request; the window never refuses to close.
    void FormCloseQuery() override;

private:
    // The widget tests' game hands the target's generator a fixed seed.
    friend class GameSession;

    void ConnectHandlers();

    // Commands of the window (main_window.cpp).
    void Button3Click();
    void Button6Click();
    void Shrink();
    QRect ApplyShrinkStep(const zibrac::ShrinkStep& step, QSize frameExtra, QPoint clientOffset);
    void SetClientSizeByProgram(const QSize& size);

    // The round (main_window_round.cpp).
    void ResetTargetForActivation();
    void Button1Click();
    void Button2Click();
    void Panel1MouseDown();
    void Image3MouseDown();
    void TrackBar1Change();
    void Timer2Timer();
    void ReportRound();
    void EndRoundOnScreen();
    void ShowReport(const zibrac::RoundReport& report);
    void Timer1Timer();

    // What a screen reader says of the round (main_window_spoken.cpp).
    void SayDifficultyByName();
    void SayRoundStart();
    void SayReport();

    // Codes and rewards (main_window_rewards.cpp).
    void Button10Click();
    void Timer3Timer();
    void Button4Click();
    void Button5Click();
    void Button7Click();
    void Button8Click();
    void Button9Click();

    Ui::TForm1 ui;
    GameTimer* Timer1;
    GameTimer* Timer2;
    GameTimer* Timer3;

    // The state the handlers share; all zero when the program starts.
    zibrac::Round Round;
    zibrac::UnpackPosition Unpack;
    zibrac::Unlocking Codes; // the unlocked level and slow motion
    zibrac::RandomGenerator Random;
};

extern QPointer<TForm1> Form1;
