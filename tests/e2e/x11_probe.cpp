// The end-to-end test's eyes and hands on the X server, besides xdotool's clicks:
//   x11_probe screenshot FILE              the whole screen, as PNG
//   x11_probe crop FILE X Y W H OUT        a piece of a screenshot
//   x11_probe count FILE X Y W H KIND      how many pixels of that kind lie in the rectangle:
//                                          "green" (the banner's letters, the ball's light
//                                          side), "orange" (the ball's dark side), "ink"
//                                          (dark text)
//   x11_probe close WINDOW                 what a window manager sends when the player asks
//                                          a window to close: WM_DELETE_WINDOW
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

int Screenshot(const char* file)
{
    return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(file)) ? 0 : 1;
}

QRect RectFrom(char** argv)
{
    return QRect(atoi(argv[0]), atoi(argv[1]), atoi(argv[2]), atoi(argv[3]));
}

int Crop(char** argv)
{
    const QImage shot(QString::fromLocal8Bit(argv[0]));
    return shot.copy(RectFrom(argv + 1)).save(QString::fromLocal8Bit(argv[5])) ? 0 : 1;
}

std::function<bool(QColor)> KindOf(const char* kind)
{
    if (std::strcmp(kind, "green") == 0)
        return [](QColor c) { return c.green() > 90 && c.green() > c.red() + 40 && c.green() > c.blue() + 40; };
    if (std::strcmp(kind, "orange") == 0)
        return [](QColor c) { return c.red() > 110 && c.red() > c.green() + 30 && c.blue() < 90; };
    return [](QColor c) { return c.lightness() < 90; };
}

int Count(char** argv)
{
    const QImage shot(QString::fromLocal8Bit(argv[0]));
    const QRect area = RectFrom(argv + 1).intersected(shot.rect());
    const auto matches = KindOf(argv[5]);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += matches(shot.pixelColor(x, y)) ? 1 : 0;
    std::printf("%d\n", count);
    return 0;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

int Close(const char* window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(std::strtoul(window, nullptr, 0));
    message.type = Atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // A round trip: once the server has answered, it has delivered the message.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return Close(argv[2]);
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "screenshot") == 0)
        return Screenshot(argv[2]);
    if (argc == 8 && std::strcmp(argv[1], "crop") == 0)
        return Crop(argv + 2);
    if (argc == 8 && std::strcmp(argv[1], "count") == 0)
        return Count(argv + 2);
    std::fprintf(stderr, "usage: x11_probe screenshot|crop|count|close ...\n");
    return 2;
}
