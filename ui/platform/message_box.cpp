#include "ui/platform/message_box.h"

#include "ui/platform/screen_centre.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QString boxCaption;
QPointer<QWidget> fallbackOwner;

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

} // namespace

MessageDialog::MessageDialog(const QString& text, Icon icon, QWidget* parent)
    : QDialog(parent)
    , text_(new QLabel(NormaliseLineBreaks(text), this))
{
    setObjectName(icon == Icon::Error ? QStringLiteral("ErrorBox") : QStringLiteral("MessageBox"));
    setWindowTitle(boxCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    text_->setObjectName(QStringLiteral("Text"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QScreen* screen = ScreenForBoxes();
    text_->setFixedWidth(TextWidthFor(*text_, text_->text(), *screen));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    if (icon == Icon::Error) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("Icon"));
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                               .pixmap(extent, extent));
        picture->setAlignment(Qt::AlignTop);
        body->addWidget(picture);
        body->addSpacing(8);
    }
    body->addWidget(text_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addLayout(buttons);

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
    // Back to the window and the control that had the focus, as if the box never was.
    QPointer<QWidget> window = QApplication::activeWindow();
    if (window && !window->isVisible())
        window = fallbackOwner;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    {
        MessageDialog box(text, icon, window);
        box.exec();
    }
    if (window && window->isVisible())
        window->activateWindow();
    if (focus)
        focus->setFocus();
}

} // namespace

void SetMessageBoxCaption(const QString& caption)
{
    boxCaption = caption;
}

void SetMessageBoxFallbackOwner(QWidget* window)
{
    fallbackOwner = window;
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
