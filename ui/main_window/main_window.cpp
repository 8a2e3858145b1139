#include "ui/main_window/main_window.h"

#include "ui/platform/game_timer.h"
#include "ui/platform/handler.h"
#include "ui/main_window/help_texts.h"
#include "ui/platform/message_box.h"
#include "core/closing/shrink_animation.h"
#include "ui/platform/window_system.h"
#include "ui/pictures/embedded_pictures.h"
#include "core/rewards/code_table.h"

#include <QIcon>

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
    , Timer1(new GameTimer(QStringLiteral("Timer1"), kMotionTickMs, false, this))
    , Timer2(new GameTimer(QStringLiteral("Timer2"), kClockTickMs, false, this))
    , Timer3(new GameTimer(QStringLiteral("Timer3"), zibrac::kSlowMotionMs, false, this))
{
    ui.setupUi(this);
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setWindowIcon(ProgramIcon());

    SetClientSizeByProgram(kClientSize);
    // The difficulty's labels take the size of their text in the font they are shown in.
    for (QLabel* label : { ui.Label8, ui.Label9, ui.Label10, ui.Label11 })
        label->adjustSize();
    ui.Edit1->setMaxLength(std::numeric_limits<int>::max());
    // The carriers of the pictures exist in the window but are never shown; the pictures'
    // text itself travels as a resource of the program.
    ui.Memo1->hide();
    ui.Memo2->hide();
    // The first control of the tab order that takes the focus; the play area takes none.
    ui.Button1->setFocus();
    ConnectHandlers();
}

void TForm1::ConnectHandlers()
{
    using zibrac::ConnectHandler;
    ConnectHandler(ui.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    ConnectHandler(ui.Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    ConnectHandler(ui.Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    ConnectHandler(ui.Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    ConnectHandler(ui.Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    ConnectHandler(ui.Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    ConnectHandler(ui.Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    ConnectHandler(ui.Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    ConnectHandler(ui.Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    ConnectHandler(ui.Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    ConnectHandler(ui.Panel1, &BevelPanel::OnMouseDown, this, &TForm1::Panel1MouseDown);
    ConnectHandler(ui.Image2, &TAniGIF::OnMouseDown, this, &TForm1::Panel1MouseDown);
    ConnectHandler(ui.Image1, &TAniGIF::OnMouseDown, this, &TForm1::Image3MouseDown);
    ConnectHandler(ui.TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    ConnectHandler(Timer1, &GameTimer::OnTimer, this, &TForm1::Timer1Timer);
    ConnectHandler(Timer2, &GameTimer::OnTimer, this, &TForm1::Timer2Timer);
    ConnectHandler(Timer3, &GameTimer::OnTimer, this, &TForm1::Timer3Timer);
}

void TForm1::FormActivate()
{
    zibrac::WritePicturesIfMissing(EmbeddedPictures, Unpack);
    ui.Image1->LoadGIFFile(QString::fromLatin1(zibrac::kTargetPictureFile));
    ui.Image2->LoadGIFFile(QString::fromLatin1(zibrac::kBannerPictureFile));
    ResetTargetForActivation();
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
    const auto steps = zibrac::ShrinkAnimation({ frame.x(), frame.y(), frame.width(), frame.height() },
                                               frameExtra.width() + kMinimumClientExtent,
                                               frameExtra.height() + kMinimumClientExtent);
    for (const zibrac::ShrinkStep& step : steps) {
        const zibrac::FrameGeometry& to = step.After;
        switch (step.Change) {
        case zibrac::FrameChange::Top:
        case zibrac::FrameChange::Left:
            move(to.Left, to.Top);
            break;
        case zibrac::FrameChange::Height:
        case zibrac::FrameChange::Width:
            SetClientSizeByProgram(QSize(to.Width, to.Height) - frameExtra);
            break;
        }
        FlushWindowSystemRequests(); // on screen at once, change by change
    }
}
