// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/window_system.h"

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// The game's own connection to the X server, when it runs on one.
xcb_connection_t* X11Connection()
{
    // Other platforms may offer the X11 interface without an X connection behind it.
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->connection();
    return nullptr;
}

bool X11ServerReachable()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

// Where the server has the window's client area now, in root coordinates: one round trip.
QRect ClientAreaOnServer(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryAsked, nullptr);
    if (!geometry)
        return {};
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, geometry->root, 0, 0), nullptr);
    QRect area;
    if (origin)
        area = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
    free(origin);
    free(geometry);
    return area;
}
#endif

bool PlatformChosenByPlayer(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0
            || std::strncmp(argv[i], "-platform=", 10) == 0
            || std::strncmp(argv[i], "--platform=", 11) == 0)
            return true;
    }
    return false;
}

bool InWaylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland");
}

bool PlatformShowsOpacity()
{
    // Wayland leaves a window's opacity to the compositor, and Qt warns at every attempt.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void PreferX11InWaylandSessions(int argc, char** argv)
{
#if QT_CONFIG(xcb)
    if (PlatformChosenByPlayer(argc, argv) || !InWaylandSession()
        || qEnvironmentVariableIsEmpty("DISPLAY") || !X11ServerReachable())
        return;
    // Wayland still, should the X server be gone by the time the game connects.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

void FlushWindowSystemRequests()
{
#if QT_CONFIG(xcb)
    if (xcb_connection_t* connection = X11Connection())
        xcb_flush(connection);
#endif
}

namespace {

WindowChangeWait replacedWait = nullptr;

} // namespace

WindowChangeWait ReplaceWindowChangeWait(WindowChangeWait wait)
{
    return std::exchange(replacedWait, wait);
}

std::optional<std::chrono::milliseconds> WaitUntilWindowIsAt(
    const QWidget& window, const QRect& client, std::chrono::milliseconds bound)
{
    if (replacedWait)
        return replacedWait(window, client, bound);
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = X11Connection();
    const WId id = window.internalWinId();
    if (!connection || !id)
        return std::chrono::milliseconds(0);
    // Short naps between the questions leave the window manager the processor it needs.
    constexpr auto kNap = std::chrono::microseconds(200);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const bool there = ClientAreaOnServer(connection, xcb_window_t(id)) == client;
        const auto waited = std::chrono::steady_clock::now() - start;
        if (there)
            return std::chrono::duration_cast<std::chrono::milliseconds>(waited);
        if (waited >= bound)
            return std::nullopt;
        std::this_thread::sleep_for(kNap);
    }
#else
    Q_UNUSED(window);
    Q_UNUSED(client);
    Q_UNUSED(bound);
    return std::chrono::milliseconds(0);
#endif
}

void ShowWindowOpacity(QWidget& window, qreal opacity)
{
    if (!PlatformShowsOpacity())
        return;
    window.setWindowOpacity(opacity);
    // A window that has never been shown has no native window, and Qt only keeps the value
    // for when it has; one that is hidden shows nothing. The window system has nothing to
    // apply: no question to ask it.
    if (!window.isVisible() || !window.testAttribute(Qt::WA_WState_Created))
        return;
#if QT_CONFIG(xcb)
    // Once the server has answered a question asked after the change, it has made the
    // change and told the compositor; only then comes the next value.
    if (xcb_connection_t* connection = X11Connection())
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
#endif
}

void WriteLegacyWindowName(QWidget& window)
{
#if QT_CONFIG(xcb)
    xcb_connection_t* connection = X11Connection();
    const QString caption = window.windowTitle();
    const bool latin1
        = std::all_of(caption.begin(), caption.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (!connection || !latin1 || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const QByteArray name = caption.toLatin1();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()),
        XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, uint32_t(name.size()), name.constData());
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}
