// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window/main_window.h"

#include "core/closing/shrink_animation.h"
#include "core/closing/window_manager_pace.h"
#include "core/rewards/code_table.h"
#include "ui/main_window/help_texts.h"
#include "ui/pictures/activation_pictures.h"
#include "ui/platform/game_timer.h"
#include "ui/platform/handler.h"
#include "ui/platform/message_box.h"
#include "ui/platform/window_system.h"
#include "ui_main_window.h"

#include <QIcon>
#include <chrono>
#include <limits>

QPointer<TForm1> Form1;

namespace {

constexpr QSize kClientSize(704, 500);

// The window was designed at 96 dots per inch, where its 8-point font is 11 pixels high;
// in pixels it fits its fixed-size controls at any resolution.
constexpr int kFontPixels = 11;

// The window system keeps a window at least this large inside its frame.
constexpr int kMinimumClientExtent = 1;

// The sizes a title bar and a window switcher draw; the desktop's menus take the larger
// ones from the icon theme. Each size is decoded when added, so only these are.
QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48, 64 })
        icon.addFile(QStringLiteral(":/icons/zibrac-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TForm1>())
    , Timer1(new GameTimer(QStringLiteral("Timer1"), zibrac::kMotionTickMs, false, this))
    , Timer2(new GameTimer(QStringLiteral("Timer2"), zibrac::kClockTickMs, false, this))
    , Timer3(new GameTimer(QStringLiteral("Timer3"), zibrac::kSlowMotionMs, false, this))
{
    ui->setupUi(this);
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setWindowIcon(ProgramIcon());

    SetClientSizeByProgram(kClientSize);
    // The difficulty's labels take the size of their text in the font they are shown in.
    for (QLabel* label : { ui->Label8, ui->Label9, ui->Label10, ui->Label11 })
        label->adjustSize();
    // The carriers of the pictures exist in the window but are never shown; the pictures'
    // text itself travels as a resource of the program.
    ui->Memo1->hide();
    ui->Memo2->hide();
    // The first control of the tab order that takes the focus; the play area takes none.
    ui->Button1->setFocus();
    ConnectHandlers();
    SayDifficultyByName();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers()
{
    using zibrac::ConnectHandler;
    ConnectHandler(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    ConnectHandler(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    ConnectHandler(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ConnectHandler(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    ConnectHandler(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    ConnectHandler(ui->Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    ConnectHandler(ui->Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    ConnectHandler(ui->Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    ConnectHandler(ui->Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    ConnectHandler(ui->Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    ConnectHandler(ui->Panel1, &BevelPanel::OnMouseDown, this, &TForm1::Panel1MouseDown);
    ConnectHandler(ui->Image2, &TAniGIF::OnMouseDown, this, &TForm1::Panel1MouseDown);
    ConnectHandler(ui->Image1, &TAniGIF::OnMouseDown, this, &TForm1::Image3MouseDown);
    ConnectHandler(ui->TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    ConnectHandler(Timer1, &GameTimer::OnTimer, this, &TForm1::Timer1Timer);
    ConnectHandler(Timer2, &GameTimer::OnTimer, this, &TForm1::Timer2Timer);
    ConnectHandler(Timer3, &GameTimer::OnTimer, this, &TForm1::Timer3Timer);
}

void TForm1::FormActivate()
{
    // A picture that failed is shown from the game's own copy and the target is set up all
    // the same, before the error box says what went wrong: skipping the set-up would leave
    // the target without its limits, motionless in the corner, a free hit for anyone who
    // clicks there.
    const std::optional<zibrac::GameError> pictureError
        = ShowActivationPictures(*ui->Image1, *ui->Image2, Unpack);
    ResetTargetForActivation();
    if (pictureError)
        throw *pictureError;
}

void TForm1::FormCloseQuery()
{
    Shrink();
}

void TForm1::Button3Click()
{
    close();
}

void TForm1::Button6Click()
{
    ShowMessage(QString::fromUtf8(zibrac::help::kLevels));
    ShowMessage(QString::fromUtf8(zibrac::help::kConditions));
    ShowMessage(QString::fromUtf8(zibrac::help::kClosing));
}

// Fixed for the player, who cannot drag the frame to another size, but not for the
// program: the closing animation resizes the window step by step.
void TForm1::SetClientSizeByProgram(const QSize& size)
{
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
}

void TForm1::Shrink()
{
    // Every step starts from the values set by the step before, never from what the window
    // system reports back, which may not have caught up yet.
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    const QPoint clientOffset = geometry().topLeft() - frame.topLeft();
    const auto steps
        = zibrac::ShrinkAnimation({ frame.x(), frame.y(), frame.width(), frame.height() },
            frameExtra.width() + kMinimumClientExtent, frameExtra.height() + kMinimumClientExtent);
    // A window manager applies each change in its own time; the next one waits until it
    // has, or the changes would pile up and it would apply only some of them. How long, its
    // answers to the earlier changes tell: a slow one is waited for, a deaf one is not.
    zibrac::WindowManagerPace pace;
    for (const zibrac::ShrinkStep& step : steps) {
        const QRect client = ApplyShrinkStep(step, frameExtra, clientOffset);
        const std::chrono::milliseconds wait = pace.NextWait();
        if (wait.count() == 0)
            continue;
        if (const auto took = WaitUntilWindowIsAt(*this, client, wait))
            pace.Applied(*took);
        else
            pace.NotApplied(wait);
    }
}

// Makes one change of the closing animation and hands it to the window system at once;
// returns where the client area is to be once it is applied.
QRect TForm1::ApplyShrinkStep(const zibrac::ShrinkStep& step, QSize frameExtra, QPoint clientOffset)
{
    const zibrac::FrameGeometry& to = step.After;
    const QSize clientSize = QSize(to.Width, to.Height) - frameExtra;
    switch (step.Change) {
    case zibrac::FrameChange::Top:
    case zibrac::FrameChange::Left:
        move(to.Left, to.Top);
        break;
    case zibrac::FrameChange::Height:
    case zibrac::FrameChange::Width:
        SetClientSizeByProgram(clientSize);
        break;
    }
    FlushWindowSystemRequests();
    return QRect(QPoint(to.Left, to.Top) + clientOffset, clientSize);
}
