#include "ui/platform/window_system.h"

#include <algorithm>

#include <QGuiApplication>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

void FlushWindowSystemRequests()
{
#if QT_CONFIG(xcb)
    // Other platforms may offer the X11 interface without an X connection behind it.
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection())
            xcb_flush(connection);
    }
#endif
}

void WriteLegacyWindowName(QWidget& window)
{
#if QT_CONFIG(xcb)
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const QString caption = window.windowTitle();
    const bool latin1 = std::all_of(caption.begin(), caption.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (!connection || !latin1 || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const QByteArray name = caption.toLatin1();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), XCB_ATOM_WM_NAME,
                        XCB_ATOM_STRING, 8, uint32_t(name.size()), name.constData());
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}
