// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rewards/reward_form.h"

#include "ui/platform/game_timer.h"
#include "ui/platform/handler.h"
#include "ui/platform/window_system.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_windows.h"
#include "ui_reward_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWindow>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kOpaque = 255;
constexpr int kStartingOpacity = 1;
constexpr int kFadeInTimerMs = 1;
// A window the window system never puts on screen (held back by a window manager, say)
// fades in unseen after this long.
constexpr qint64 kLongestWaitForThePictureMs = 2000;

// What a screen reader says of the picture after its name, as the window opens.
constexpr const char* kHowToClose = "Échap ou un clic ferme l'image.";

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The C library keeps what the program frees for its next allocations, in the middle of
// its heap as much as at its end. A picture and its backing store are megabytes the game
// may not need again for a long while: they go back to the system.
void ReturnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

TRewardForm::TRewardForm(int32_t level, QWidget* parent)
    : TForm(parent)
    , ui(std::make_unique<Ui::TRewardForm>())
    , Timer1(new GameTimer(QStringLiteral("Timer1"), kFadeInTimerMs, true, this))
    , alphaBlendValue_(kStartingOpacity)
{
    const RewardWindow& window = RewardWindowOf(level);
    ui->setupUi(this);
    setObjectName(FromUtf8(window.ClassName));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ShowWindowOpacity(*this, qreal(kStartingOpacity) / kOpaque);
    ui->Image1->SetPicture(FromUtf8(window.Picture));
    ui->Image1->setAccessibleName(QStringLiteral("Image du niveau %1").arg(level));
    ui->Image1->setAccessibleDescription(QString::fromUtf8(kHowToClose));
    // The window's one control that takes the focus, so it has it as the window opens and a
    // screen reader says what it is; Escape goes on to the window.
    ui->Image1->setFocusPolicy(Qt::StrongFocus);
    ui->Image1->move(0, 0);
    setFixedSize(ui->Image1->size()); // the window is exactly as large as its picture
    connect(Timer1, &GameTimer::OnTimer, this, &TRewardForm::Timer1Event);
    connect(ui->Image1, &PictureView::Painted, this, &TRewardForm::PicturePainted);
    zibrac::ConnectHandler(ui->Image1, &PictureView::OnClick, this, &TRewardForm::Image1Click);
    zibrac::ConnectHandler(
        ui->Image1, &PictureView::OnDblClick, this, &TRewardForm::Image1DblClick);
}

TRewardForm::~TRewardForm() = default;

void TRewardForm::SetAlphaBlendValue(int value)
{
    alphaBlendValue_ = value;
    ShowWindowOpacity(*this, qreal(value) / kOpaque); // on screen at once, step by step
    emit AlphaBlendValueSet(value);
}

void TRewardForm::Open()
{
    ui->Image1->LoadPicture();
    ShowInFront();
}

// The one place that says when the fade-in may begin: at once for a window out of sight,
// once its picture is on screen for one shown. Until then every Timer1 event passes, and
// the timer, still running, brings the next one a millisecond later.
bool TRewardForm::FadeInMayBegin() const
{
    return fadeIn_ != FadeIn::AwaitingPicture || shown_.elapsed() >= kLongestWaitForThePictureMs;
}

void TRewardForm::Timer1Event()
{
    if (FadeInMayBegin())
        zibrac::RunHandler([this] { Timer1Timer(); });
}

void TRewardForm::PicturePainted()
{
    // A painting of a window the window system has not exposed stays in the backing store.
    // One on screen is handed over as soon as the whole window has painted, before Qt
    // handles another event: the next Timer1 event comes after the picture.
    if (windowHandle() && windowHandle()->isExposed())
        fadeIn_ = FadeIn::PictureOnScreen;
}

void TRewardForm::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        shown_.start();
        fadeIn_ = FadeIn::AwaitingPicture;
    }
    TForm::showEvent(event);
}

void TRewardForm::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        fadeIn_ = FadeIn::Unseen;
        QMetaObject::invokeMethod(this, &TRewardForm::LetGoWhileHidden, Qt::QueuedConnection);
    }
    TForm::hideEvent(event);
}

void TRewardForm::LetGoWhileHidden()
{
    if (isVisible())
        return;
    // Only the next opening of the level shows a picture again, in a window of its own: the
    // pixels, the backing store and the native window would wait for nothing.
    ui->Image1->UnloadPicture();
    destroy();
    ReturnFreedMemory();
}

void TRewardForm::Timer1Timer()
{
    // The fade-in runs once, at the first timer event that finds the window ready for it.
    for (int value = 1; value <= kOpaque; ++value)
        SetAlphaBlendValue(value);
    Timer1->SetEnabled(false);
}

void TRewardForm::FormCloseQuery()
{
    for (int step = 0; step <= kOpaque; ++step)
        SetAlphaBlendValue(kOpaque - step);
}

void TRewardForm::closeEvent(QCloseEvent* event)
{
    const int before = alphaBlendValue_;
    TForm::closeEvent(event);
    // A refused close has put the window back at the opacity it had: so is its value.
    if (!event->isAccepted())
        alphaBlendValue_ = before;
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
