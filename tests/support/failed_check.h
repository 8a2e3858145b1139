// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QString>
#include <QWidget>
#include <source_location>
#include <type_traits>

namespace test_support {

// A check of the test's support that did not hold: a failed check of the running Qt test,
// which goes on to its end; outside a test (a game the test started as a program of its
// own) the message on standard error and exit code 3, at once.
void FailCheck(const QString& what, std::source_location where = std::source_location::current());

// The window's child of that class and name. A missing one is a failed check, not a crash:
// the test gets a hidden stand-in of that class to go on with, and fails.
template <class Child>
Child* FindChild(
    QWidget& window, const char* name, std::source_location where = std::source_location::current())
{
    if (auto* child = window.findChild<Child*>(QLatin1String(name)))
        return child;
    FailCheck(QStringLiteral("No %1 named %2 in %3")
                  .arg(QLatin1String(Child::staticMetaObject.className()), QLatin1String(name),
                      window.objectName()),
        where);
    // A button class too abstract to make stands in as a push button.
    using StandIn = std::conditional_t<std::is_abstract_v<Child>, QPushButton, Child>;
    return new StandIn(&window);
}

} // namespace test_support
