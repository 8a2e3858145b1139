// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/message_box.h"

#include "ui/platform/screen_centre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString boxCaption;
QPointer<QWidget> boxOwner;

// Messages break their lines with LF CR; each such pair, and any other CR LF or lone CR,
// is one line break on screen and nothing else shows of it.
QString NormaliseLineBreaks(QString text)
{
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QScreen* ScreenForBoxes()
{
    if (QWidget* window = QApplication::activeWindow())
        return window->screen();
    return QGuiApplication::primaryScreen();
}

// As wide as the widest line needs, but never more than half the screen: only longer lines
// are broken, at their spaces.
int TextWidthFor(const QLabel& label, const QString& text, const QScreen& screen)
{
    const QFontMetrics metrics(label.font());
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return std::min(widest + 2, screen.availableGeometry().width() / 2);
}

// What a title bar needs to show the caption whole: the caption in a bold title font, a
// little larger than the box's own, beside the window manager's icon and buttons.
int CaptionWidthFor(const QWidget& box, const QString& caption)
{
    constexpr qreal kTitleFontScale = 1.25;
    constexpr int kTitleBarButtons = 4; // the window's icon, minimise, maximise, close
    constexpr int kTitleBarButtonExtent = 24;
    constexpr int kTitleBarPadding = 24;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    if (titleFont.pixelSize() > 0)
        titleFont.setPixelSize(qRound(titleFont.pixelSize() * kTitleFontScale));
    else
        titleFont.setPointSizeF(titleFont.pointSizeF() * kTitleFontScale);
    return QFontMetrics(titleFont).horizontalAdvance(caption)
        + kTitleBarButtons * kTitleBarButtonExtent + kTitleBarPadding;
}

// The message as plain text, selectable, broken at its spaces only where a line is wider
// than half the screen.
void ShapeText(QLabel& text)
{
    text.setObjectName(QStringLiteral("Text"));
    text.setTextFormat(Qt::PlainText);
    text.setWordWrap(true);
    text.setTextInteractionFlags(Qt::TextSelectableByMouse);
    text.setFixedWidth(TextWidthFor(text, text.text(), *ScreenForBoxes()));
}

// The box's one button, the default one, which Enter presses.
QPushButton* MakeOkButton(QDialog& box)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    return ok;
}

// The style's critical-message picture, beside the top of an error's text.
QLabel* MakeErrorIcon(QWidget& box)
{
    auto* picture = new QLabel(&box);
    picture->setObjectName(QStringLiteral("Icon"));
    QStyle* style = box.style();
    const int extent = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    picture->setPixmap(
        style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(extent, extent));
    picture->setAlignment(Qt::AlignTop);
    return picture;
}

QHBoxLayout* CentredRow(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

MessageDialog::MessageDialog(const QString& text, Icon icon, QWidget* parent)
    : QDialog(parent)
    , text_(new QLabel(NormaliseLineBreaks(text), this))
{
    setObjectName(icon == Icon::Error ? QStringLiteral("ErrorBox") : QStringLiteral("MessageBox"));
    setWindowTitle(boxCaption);
    setWindowIconText(boxCaption); // what a task bar shows of the box
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ShapeText(*text_);
    QPushButton* ok = MakeOkButton(*this);

    auto* body = new QHBoxLayout;
    if (icon == Icon::Error) {
        body->addWidget(MakeErrorIcon(*this));
        body->addSpacing(8);
    }
    body->addWidget(text_);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addLayout(CentredRow(ok));
    // Never narrower than its caption needs, so that the title bar shows it whole.
    layout->addItem(new QSpacerItem(
        CaptionWidthFor(*this, windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed));

    adjustSize();
    CentreOnScreen(*this);
    ok->setFocus();
}

void MessageDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

QString MessageDialog::Text() const
{
    return text_->text();
}

namespace {

void ShowModal(const QString& text, MessageDialog::Icon icon)
{
    // Back to the window that had the focus, as if the box never was; the window gives the
    // focus back to its own control as it is activated again. Why that runs no FormActivate:
    // ui/platform/active_form.h.
    QPointer<QWidget> window = QApplication::activeWindow();
    if (window && !window->isVisible())
        window = boxOwner;
    // Every box belongs to the main window: the window manager keeps it above the main
    // window and places it there, whichever window had the focus.
    QWidget* owner = boxOwner ? boxOwner.data() : window.data();
    {
        MessageDialog box(text, icon, owner);
        box.exec();
    }
    if (window && window->isVisible())
        window->activateWindow();
}

} // namespace

void SetMessageBoxCaption(const QString& caption)
{
    boxCaption = caption;
}

void SetMessageBoxOwner(QWidget* window)
{
    boxOwner = window;
}

void ShowMessage(const QString& text)
{
    ShowModal(text, MessageDialog::Icon::None);
}

void ShowMessage(std::string_view utf8Text)
{
    ShowMessage(QString::fromUtf8(utf8Text.data(), qsizetype(utf8Text.size())));
}

void ShowErrorBox(const QString& message)
{
    const QString shown = message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
    ShowModal(shown, MessageDialog::Icon::Error);
}
