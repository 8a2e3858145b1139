// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <exception>

// Every event handler of the game runs through RunHandler: an error raised inside ends the
// handler where it stands (what it changed before stays changed), the application shows
// its message in the error box, and the game goes on. Returns whether the handler ran to
// its end.
namespace zibrac {

// The default handling of an error that ended a handler: the error box. A form's close,
// which must put its window back before the box shows, calls it itself.
void ShowHandlerError(const std::exception_ptr& error) noexcept;

template <class Handler> bool RunHandler(Handler&& handler) noexcept
{
    try {
        handler();
        return true;
    } catch (...) {
        ShowHandlerError(std::current_exception());
        return false;
    }
}

// Wires a signal to a handler method of a form, through RunHandler.
template <class Sender, class Signal, class Form>
void ConnectHandler(Sender* sender, Signal signal, Form* form, void (Form::*handler)())
{
    QObject::connect(
        sender, signal, form, [form, handler] { RunHandler([&] { (form->*handler)(); }); });
}

} // namespace zibrac
