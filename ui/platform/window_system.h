// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <chrono>
#include <optional>

class QRect;
class QWidget;

// Before the application object exists: where the player has not chosen a window system
// (no QT_QPA_PLATFORM, no -platform) and runs a Wayland session with an X server beside it
// (XWayland), the game runs on X11, where it can place its windows, fade them and shrink the
// main window as it closes. With Wayland alone it stays on Wayland.
void PreferX11InWaylandSessions(int argc, char** argv);

// Hands the window system every request made so far, without handling a single event. On
// X11 requests wait in a buffer until the event loop next runs; the closing animation runs
// no event loop, and without this its 204 changes would reach the screen all at once.
void FlushWindowSystemRequests();

// Waits, without handling any event and for at most `bound`, until the window system shows
// the window's client area at `client` (screen coordinates). A window manager handles a
// change the program asks for in its own time, and may turn it down; once it is there,
// returns how long that took, and nothing when the bound has passed first. Where the
// window system cannot say, returns zero at once.
std::optional<std::chrono::milliseconds> WaitUntilWindowIsAt(
    const QWidget& window, const QRect& client, std::chrono::milliseconds bound);

// The wait of WaitUntilWindowIsAt in use, which tests replace with a window system of
// their own (a slow one, one that turns every change down) to see how often and how long
// the game waits, and when it stops. Returns the wait that was in use; nullptr puts the
// window system's back.
using WindowChangeWait = std::optional<std::chrono::milliseconds> (*)(
    const QWidget& window, const QRect& client, std::chrono::milliseconds bound);
WindowChangeWait ReplaceWindowChangeWait(WindowChangeWait wait);

// Sets a window's opacity and, for a window on screen, waits until the window system has it,
// so that each step of a fade reaches the screen, and a compositor, as it is made rather than
// all at once when the event loop next runs. A window not on screen (never shown, or hidden)
// keeps the value for when it is shown, without a word to the window system. Where the
// window system cannot show opacity (Wayland), the window is left as it is.
void ShowWindowOpacity(QWidget& window, qreal opacity);

// Writes the window's caption as its legacy X11 name (WM_NAME) in ISO Latin-1, the only
// encoding that name's STRING type has. Qt writes it in the C library locale's encoding,
// mostly UTF-8, which a reader in a C locale shows as two letters for each accented one.
// Captions beyond Latin-1 are left as Qt wrote them.
void WriteLegacyWindowName(QWidget& window);
