#include "ui/rewards/reward_form.h"

#include "ui/platform/game_timer.h"
#include "ui/platform/handler.h"
#include "ui/platform/window_system.h"
#include "ui/rewards/picture_view.h"

namespace {

constexpr int kOpaque = 255;
constexpr int kStartingOpacity = 1;
constexpr int kFadeInTimerMs = 1;

} // namespace

TRewardForm::TRewardForm(QWidget* parent)
    : TForm(parent)
    , Timer1(new GameTimer(QStringLiteral("Timer1"), kFadeInTimerMs, true, this))
    , alphaBlendValue_(kStartingOpacity)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ShowWindowOpacity(*this, qreal(kStartingOpacity) / kOpaque);
    zibrac::ConnectHandler(Timer1, &GameTimer::OnTimer, this, &TRewardForm::Timer1Timer);
}

void TRewardForm::Attach(PictureView* image)
{
    Image1 = image;
    Image1->move(0, 0);
    setFixedSize(Image1->size()); // the window is exactly as large as its picture
    zibrac::ConnectHandler(Image1, &PictureView::OnClick, this, &TRewardForm::Image1Click);
    zibrac::ConnectHandler(Image1, &PictureView::OnDblClick, this, &TRewardForm::Image1DblClick);
}

void TRewardForm::SetAlphaBlendValue(int value)
{
    alphaBlendValue_ = value;
    ShowWindowOpacity(*this, qreal(value) / kOpaque); // on screen at once, step by step
    emit AlphaBlendValueSet(value);
}

void TRewardForm::Open()
{
    Image1->LoadPicture();
    ShowInFront();
}

void TRewardForm::Timer1Timer()
{
    // The fade-in runs once, at the window's first timer event.
    for (int value = 1; value <= kOpaque; ++value) {
        if (TRewardForm* window = Designated())
            window->SetAlphaBlendValue(value);
    }
    Timer1->SetEnabled(false);
}

void TRewardForm::FormCloseQuery(bool&)
{
    for (int step = 0; step <= kOpaque; ++step) {
        if (TRewardForm* window = Designated())
            window->SetAlphaBlendValue(kOpaque - step);
    }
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
