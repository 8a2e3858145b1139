// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rewards/reward_form.h"

#include "ui/platform/game_timer.h"
#include "ui/platform/handler.h"
#include "ui/platform/window_system.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_windows.h"

#include <QKeyEvent>

namespace {

constexpr int kOpaque = 255;
constexpr int kStartingOpacity = 1;
constexpr int kFadeInTimerMs = 1;

// What a screen reader says of the picture after its name, as the window opens.
constexpr const char* kHowToClose = "Échap ou un clic ferme l'image.";

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

TRewardForm::TRewardForm(int32_t level, QWidget* parent)
    : TForm(parent)
    , Timer1(new GameTimer(QStringLiteral("Timer1"), kFadeInTimerMs, true, this))
    , alphaBlendValue_(kStartingOpacity)
{
    const RewardWindow& window = RewardWindowOf(level);
    ui.setupUi(this);
    setObjectName(FromUtf8(window.ClassName));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ShowWindowOpacity(*this, qreal(kStartingOpacity) / kOpaque);
    ui.Image1->SetPicture(FromUtf8(window.Picture));
    ui.Image1->setAccessibleName(QStringLiteral("Image du niveau %1").arg(level));
    ui.Image1->setAccessibleDescription(QString::fromUtf8(kHowToClose));
    // The window's one control that takes the focus, so it has it as the window opens and a
    // screen reader says what it is; Escape goes on to the window.
    ui.Image1->setFocusPolicy(Qt::StrongFocus);
    ui.Image1->move(0, 0);
    setFixedSize(ui.Image1->size()); // the window is exactly as large as its picture
    zibrac::ConnectHandler(Timer1, &GameTimer::OnTimer, this, &TRewardForm::Timer1Timer);
    zibrac::ConnectHandler(ui.Image1, &PictureView::OnClick, this, &TRewardForm::Image1Click);
    zibrac::ConnectHandler(ui.Image1, &PictureView::OnDblClick, this, &TRewardForm::Image1DblClick);
}

void TRewardForm::SetAlphaBlendValue(int value)
{
    alphaBlendValue_ = value;
    ShowWindowOpacity(*this, qreal(value) / kOpaque); // on screen at once, step by step
    emit AlphaBlendValueSet(value);
}

void TRewardForm::Open()
{
    ui.Image1->LoadPicture();
    ShowInFront();
}

void TRewardForm::Timer1Timer()
{
    // The fade-in runs once, at the window's first timer event.
    for (int value = 1; value <= kOpaque; ++value)
        SetAlphaBlendValue(value);
    Timer1->SetEnabled(false);
}

void TRewardForm::FormCloseQuery()
{
    for (int step = 0; step <= kOpaque; ++step)
        SetAlphaBlendValue(kOpaque - step);
}

void TRewardForm::Image1Click()
{
    close();
}

void TRewardForm::Image1DblClick()
{
    close();
}

void TRewardForm::FormDblClick()
{
    close();
}

void TRewardForm::mouseDoubleClickEvent(QMouseEvent*)
{
    zibrac::RunHandler([this] { FormDblClick(); });
}

void TRewardForm::keyPressEvent(QKeyEvent* event)
{
    // The window has no frame to close it by: Escape is the keyboard's way, through the
    // same fade-out as a click.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        TForm::keyPressEvent(event);
}
