// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/accessibility.h"

#include "ui/platform/announcer.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// A widget whose hidden children are left out of the tree. Qt lists every child, hidden or
// not, and a screen reader would offer the hidden ones as if they could be used. A window
// that has spoken to the screen reader has its status bar last, after its controls.
class ShownChildrenOnly : public QAccessibleWidget {
public:
    ShownChildrenOnly(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    { }

    int childCount() const override { return int(Shown().size()) + (StatusBar() ? 1 : 0); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = Shown();
        if (index == shown.size())
            return StatusBar();
        if (index < 0 || index > shown.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(shown.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QList<QWidget*> shown = Shown();
        if (child == StatusBar())
            return int(shown.size());
        return int(shown.indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QAccessibleInterface* StatusBar() const { return Announcer::StatusBarOf(*widget()); }

    QList<QWidget*> Shown() const
    {
        QList<QWidget*> shown;
        for (QObject* child : widget()->children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (control && !control->isWindow() && !control->isHidden())
                shown << control;
        }
        return shown;
    }
};

// Asked for each class of a widget in turn, from its own up to QWidget.
QAccessibleInterface* GameAccessible(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TForm"))
        return new ShownChildrenOnly(
            widget, widget->isWindow() ? QAccessible::Window : QAccessible::Client);
    if (className == QLatin1String("BevelPanel"))
        return new ShownChildrenOnly(widget, QAccessible::Pane);
    if (className == QLatin1String("TAniGIF") || className == QLatin1String("PictureView"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (className == QLatin1String("MessageDialog"))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

void InstallAccessibleRoles()
{
    static const bool installed = [] {
        QAccessible::installFactory(GameAccessible);
        return true;
    }();
    (void)installed;
}
