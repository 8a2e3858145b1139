// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/hex_unpacker.h"
#include "core/rewards/unlocking.h"
#include "core/round/random_generator.h"
#include "core/round/round.h"
#include "ui/platform/form.h"

#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>

class GameTimer;
class QLabel;
namespace Ui {
class TForm1;
}
namespace zibrac {
struct ShrinkStep;
}

// The main window, the shooting range: the play area where the target bounces over its
// banner, the live read-out and the report of the round, the difficulty, the codes and the
// buttons of the reward pictures. Its handlers read the controls, call the game's rules and
// write the controls back.
//
// Its controls keep the names of the window's stored definition (resources/main_window.ui):
//   Panel1    the play area; a press on it, or on Image2, is a missed shot (Panel1MouseDown)
//   Image1    the target, the ball; a press on it is a hit (Image3MouseDown)
//   Image2    the banner behind the target
//   Label1    live: shots so far             Label12   live: the round clock
//   Label2    live: hits so far              Label13   live: success rate so far
//   Label15   live: score so far             Label14   live: shooting rate so far
//   Label3    report: shots                  Label5    report: success rate
//   Label4    report: hits                   Label16   report: shooting rate
//   Label6    report: duration               Label7    report: score
//   Label8    the difficulty's caption; Label9, Label10, Label11 its marks under the track
//             bar, "Facile", "Intermédiaire", "Malade de la gachette"
//   TrackBar1 the difficulty, 0 to 4
//   Button1   "Go Go Go !!!", a round starts    Button2   "Stop", the round ends
//   Button3   "Quitter"                         Button6   "Infos...", the three help boxes
//   Button10  "Code de fin du niveau", the code typed in Edit1 is checked
//   Button4, Button5, Button7, Button8, Button9   "Niveau 1" to "Niveau 5"
//   Memo1, Memo2  hidden carriers of the banner's and the ball's pictures
//   Timer1    the motion tick       Timer2  the round clock       Timer3  slow motion's end
class TForm1 : public TForm {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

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
    // The report's labels from top to bottom, each with the text of the report it shows:
    // the order in which ShowReport writes them and SayReport tells a screen reader of them.
    struct ReportLine {
        QLabel* Label;
        zibrac::LabelText zibrac::RoundReport::*Text;
    };
    std::array<ReportLine, 6> ReportLines() const;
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

    std::unique_ptr<Ui::TForm1> ui; // the controls of the stored definition
    GameTimer* Timer1;
    GameTimer* Timer2;
    GameTimer* Timer3;

    // The state the handlers share; all zero when the program starts.
    zibrac::Round Round; // the round, its counters and clock, and the target's motion
    zibrac::UnpackPosition Unpack; // where the pictures' unpacking stands
    zibrac::Unlocking Codes; // the unlocked level and slow motion
    zibrac::RandomGenerator Random; // the target's random turns
};

extern QPointer<TForm1> Form1;
