// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/announcer.h"

#include <QAccessibleInterface>
#include <QWidget>

namespace {

// A part of a window's accessibility tree that is no widget and has no place on screen.
class UnseenPart : public QAccessibleInterface {
public:
    explicit UnseenPart(QWidget* window)
        : window_(window)
    { }

    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return {}; }
    QAccessible::State state() const override { return {}; }

protected:
    QWidget* Window() const { return window_; }

private:
    QPointer<QWidget> window_;
};

// One text said. A screen reader keeps what it has read of an object, its name included,
// so every text comes as a notification of its own rather than as a new name of the last.
class NotificationPart final : public UnseenPart {
public:
    NotificationPart(QWidget* window, QAccessible::Id statusBar, const QString& text)
        : UnseenPart(window)
        , statusBar_(statusBar)
        , text_(text)
    { }

    QAccessibleInterface* parent() const override
    {
        return QAccessible::accessibleInterface(statusBar_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? text_ : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }

private:
    QAccessible::Id statusBar_;
    QString text_;
};

// The status bar holds the last notification. Inside a status bar, a screen reader reads a
// notification's text alone, without the word "notification" before it.
class StatusBarPart final : public UnseenPart {
public:
    using UnseenPart::UnseenPart;

    QAccessible::Id Current() const { return current_; }
    void SetCurrent(QAccessible::Id notification) { current_ = notification; }

    QAccessibleInterface* parent() const override
    {
        return Window() ? QAccessible::queryAccessibleInterface(Window()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 && current_ ? QAccessible::accessibleInterface(current_) : nullptr;
    }
    int childCount() const override { return current_ ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child == this->child(0) ? 0 : -1;
    }
    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::StatusBar; }

private:
    QAccessible::Id current_ = 0;
};

void Tell(QAccessible::Id part, QAccessible::Event type)
{
    QAccessibleEvent event(QAccessible::accessibleInterface(part), type);
    QAccessible::updateAccessibility(&event);
}

} // namespace

Announcer::Announcer(QWidget& window)
    : QObject(&window)
    , window_(&window)
    , statusBar_(QAccessible::registerAccessibleInterface(new StatusBarPart(&window)))
{
    Tell(statusBar_, QAccessible::ObjectCreated);
}

Announcer::~Announcer()
{
    auto* bar = static_cast<StatusBarPart*>(StatusBar());
    if (bar && bar->Current())
        QAccessible::deleteAccessibleInterface(bar->Current());
    if (bar)
        QAccessible::deleteAccessibleInterface(statusBar_);
}

Announcer& Announcer::Of(QWidget& window)
{
    if (auto* announcer = window.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly))
        return *announcer;
    return *new Announcer(window);
}

QAccessibleInterface* Announcer::StatusBarOf(const QWidget& window)
{
    const auto* announcer = window.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
    return announcer ? announcer->StatusBar() : nullptr;
}

QAccessibleInterface* Announcer::StatusBar() const
{
    return QAccessible::accessibleInterface(statusBar_);
}

void Announcer::Announce(const QString& text)
{
    lastText_ = text;
    auto* bar = static_cast<StatusBarPart*>(StatusBar());
    if (const QAccessible::Id previous = bar->Current()) {
        Tell(previous, QAccessible::ObjectDestroyed);
        bar->SetCurrent(0);
        QAccessible::deleteAccessibleInterface(previous);
    }
    bar->SetCurrent(
        QAccessible::registerAccessibleInterface(new NotificationPart(window_, statusBar_, text)));
    Tell(bar->Current(), QAccessible::ObjectCreated);
    // A notification is read as it shows.
    Tell(bar->Current(), QAccessible::ObjectShow);
    emit Announced(text);
}
