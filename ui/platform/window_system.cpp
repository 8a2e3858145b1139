#include "ui/platform/window_system.h"

#include <QGuiApplication>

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
