// SPDX-License-Identifier: GPL-3.0-or-later
// The end-to-end test's eyes and hands on the X server, besides xdotool's clicks:
//   x11_probe screenshot FILE              the whole screen, as PNG
//   x11_probe crop FILE X Y W H OUT        a piece of a screenshot
//   x11_probe count FILE X Y W H KIND      how many pixels of that kind lie in the rectangle:
//                                          "green" (the banner's letters, the ball's light
//                                          side), "orange" (the ball's dark side), "ink"
//                                          (dark text)
//   x11_probe close WINDOW                 what a window manager sends when the player asks
//                                          a window to close: WM_DELETE_WINDOW
//   x11_probe describe WINDOW              shell assignments: the window's client area on
//                                          screen (CLIENT_X, CLIENT_Y, CLIENT_WIDTH,
//                                          CLIENT_HEIGHT), its frame (FRAME_X, FRAME_Y,
//                                          FRAME_WIDTH, FRAME_HEIGHT; the client area
//                                          itself without a window manager), the
//                                          window it is transient for (TRANSIENT_FOR) and a
//                                          fingerprint of its icon (ICON, 0 without one)
//   x11_probe shrink WINDOW                asks the window to close, watches the server apply
//                                          its changes until it is unmapped, and prints
//                                          SHRINK_SIZES (distinct sizes, in the order
//                                          applied), SHRINK_DISORDER (changes that grew a
//                                          side or changed both at once), SHRINK_DRIFT (how
//                                          far the frame's centre strayed, in pixels, while
//                                          the frame was taller than 60) and SHRINK_MS
//   x11_probe deaf-wm                      a window manager that shows every window and
//                                          turns down every move and resize asked of it;
//                                          prints "managing" once in charge, then runs until
//                                          killed
//   x11_probe slow-wm MS COUNT             the same, but one that makes every move and
//                                          resize asked of it, in turn: each of the first
//                                          COUNT MS milliseconds after it was asked, the
//                                          later ones as soon as those before are made
//   x11_probe fade SECONDS                 watches the windows created from now on, for that
//                                          long at most or until a second after one has
//                                          faded out entirely (a window manager copies the
//                                          last values to its frame in its own time);
//                                          prints "opaque" when one has faded in, and at the
//                                          end, for the window whose opacity changed
//                                          most often, FADE_CHANGES (opacity values the
//                                          server received) and FADE_VALUES (distinct values
//                                          read back on each change, as a compositor reads
//                                          them), and the same for the busiest window never
//                                          seen inside a frame, where a compositor looks (a
//                                          window manager's frame copies its client's opacity):
//                                          FADE_SHOWN_CHANGES, FADE_SHOWN_VALUES
//   x11_probe paint-order SECONDS COUNT    watches the windows created from now on, for that
//                                          long at most or until COUNT of them have faded
//                                          in; prints "watching" once in place, "opaque"
//                                          as each one is, and at the end PAINT_ORDER: for
//                                          each window that faded in, in turn, how many
//                                          opacity changes the server made on it before it
//                                          first changed a pixel of it (its first painting)
#include "x_extensions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <poll.h>
#include <set>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Once the server has answered a question, it has handled every request made before it.
void RoundTrip(xcb_connection_t* connection)
{
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

int Screenshot(const char* file)
{
    return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(file)) ? 0
                                                                                              : 1;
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
        return [](QColor c) {
            return c.green() > 90 && c.green() > c.red() + 40 && c.green() > c.blue() + 40;
        };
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

xcb_window_t WindowFrom(const char* text)
{
    return xcb_window_t(std::strtoul(text, nullptr, 0));
}

void SendClose(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = x_extensions::AtomNamed(connection, "WM_PROTOCOLS");
    message.data.data32[0] = x_extensions::AtomNamed(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
        reinterpret_cast<const char*>(&message));
    RoundTrip(connection); // then the server has delivered the message
}

int Close(const char* window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    SendClose(connection, WindowFrom(window));
    xcb_disconnect(connection);
    return 0;
}

// The window's ancestor just below the root: a window manager's frame, or the window
// itself where none reparented it.
xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t window)
{
    for (;;) {
        xcb_query_tree_reply_t* tree
            = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return window;
        const bool belowRoot = tree->parent == tree->root;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (belowRoot || parent == XCB_WINDOW_NONE)
            return window;
        window = parent;
    }
}

struct Box {
    int x = 0, y = 0, width = 0, height = 0;
};

Box OuterGeometry(xcb_connection_t* connection, xcb_window_t window)
{
    Box box;
    if (xcb_get_geometry_reply_t* geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr)) {
        box = { geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
            geometry->height + 2 * geometry->border_width };
        free(geometry);
    }
    return box;
}

std::vector<uint32_t> CardinalProperty(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    std::vector<uint32_t> values;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 1u << 22), nullptr);
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

int Describe(const char* windowText)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_window_t window = WindowFrom(windowText);
    const Box frame = OuterGeometry(connection, TopLevelOf(connection, window));
    Box client = OuterGeometry(connection, window);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr)) {
        client.x = origin->dst_x, client.y = origin->dst_y;
        free(origin);
    }
    std::printf("CLIENT_X=%d CLIENT_Y=%d CLIENT_WIDTH=%d CLIENT_HEIGHT=%d ", client.x, client.y,
        client.width, client.height);
    const auto transient
        = CardinalProperty(connection, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    const auto icon = CardinalProperty(
        connection, window, x_extensions::AtomNamed(connection, "_NET_WM_ICON"), XCB_ATOM_CARDINAL);
    uint32_t fingerprint = icon.empty() ? 0 : 2166136261u;
    for (const uint32_t value : icon)
        fingerprint = (fingerprint ^ value) * 16777619u;
    std::printf("FRAME_X=%d FRAME_Y=%d FRAME_WIDTH=%d FRAME_HEIGHT=%d TRANSIENT_FOR=%u ICON=%u\n",
        frame.x, frame.y, frame.width, frame.height, transient.empty() ? 0u : transient[0],
        fingerprint);
    xcb_disconnect(connection);
    return 0;
}

// The events of these kinds on the window come to this connection from now on.
void SelectEvents(xcb_connection_t* connection, xcb_window_t window, uint32_t mask)
{
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
}

// The moment the given number of seconds from now.
std::chrono::steady_clock::time_point DeadlineIn(const char* secondsText)
{
    return std::chrono::steady_clock::now()
        + std::chrono::milliseconds(int(std::atof(secondsText) * 1000));
}

// The next event, or none once the deadline has passed.
xcb_generic_event_t* NextEvent(
    xcb_connection_t* connection, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return event;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection))
            return nullptr;
        pollfd socket { xcb_get_file_descriptor(connection), POLLIN, 0 };
        poll(&socket, 1, int(left.count()));
    }
}

int Shrink(const char* windowText)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_window_t client = WindowFrom(windowText);
    const xcb_window_t top = TopLevelOf(connection, client);
    SelectEvents(connection, client, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    if (top != client)
        SelectEvents(connection, top, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    Box frame = OuterGeometry(connection, top);
    const double centreX = frame.x + frame.width / 2.0, centreY = frame.y + frame.height / 2.0;
    const Box start = OuterGeometry(connection, client);
    int lastWidth = start.width, lastHeight = start.height;
    int sizes = 0, disorder = 0;
    double drift = 0.0;

    SendClose(connection, client);
    const auto asked = std::chrono::steady_clock::now();
    const auto deadline = asked + std::chrono::seconds(10);
    bool unmapped = false;
    while (!unmapped) {
        xcb_generic_event_t* event = NextEvent(connection, deadline);
        if (!event)
            break;
        const uint8_t type = event->response_type & 0x7f;
        const bool synthetic = (event->response_type & 0x80) != 0;
        if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (configure->window == client
                && (configure->width != lastWidth || configure->height != lastHeight)) {
                const int grewOrBoth = configure->width > lastWidth
                    || configure->height > lastHeight
                    || (configure->width != lastWidth && configure->height != lastHeight);
                disorder += grewOrBoth;
                lastWidth = configure->width, lastHeight = configure->height;
                ++sizes;
            }
            if (configure->window == top && !synthetic) {
                frame
                    = { configure->x, configure->y, configure->width + 2 * configure->border_width,
                          configure->height + 2 * configure->border_width };
                if (frame.height > 60)
                    drift = std::max({ drift, std::abs(frame.x + frame.width / 2.0 - centreX),
                        std::abs(frame.y + frame.height / 2.0 - centreY) });
            }
        }
        unmapped = (type == XCB_UNMAP_NOTIFY
                       && reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window == client)
            || (type == XCB_DESTROY_NOTIFY
                && reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == client);
        free(event);
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - asked);
    std::printf("SHRINK_SIZES=%d SHRINK_DISORDER=%d SHRINK_DRIFT=%d SHRINK_MS=%lld\n", sizes,
        disorder, int(std::ceil(drift)), static_cast<long long>(took.count()));
    xcb_disconnect(connection);
    return unmapped ? 0 : 1;
}

// Every window below the root, down to the given depth: the top-level ones and, under a
// window manager, the clients inside their frames.
std::vector<xcb_window_t> WindowsBelow(xcb_connection_t* connection, xcb_window_t window, int depth)
{
    std::vector<xcb_window_t> found;
    xcb_query_tree_reply_t* tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return found;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        found.push_back(children[i]);
        if (depth > 1)
            for (const xcb_window_t below : WindowsBelow(connection, children[i], depth - 1))
                found.push_back(below);
    }
    free(tree);
    return found;
}

// Whether a window manager holds the window in a frame: its parent is not the root.
bool InAFrame(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_query_tree_reply_t* tree
        = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    const bool framed = tree && tree->parent != tree->root;
    free(tree);
    return framed;
}

struct OpacityWatch {
    int changes = 0;
    std::set<uint32_t> values;
    bool framed = false; // inside a frame at one of its changes; a compositor reads the frame
};

int Fade(const char* secondsText)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t opacity = x_extensions::AtomNamed(connection, "_NET_WM_WINDOW_OPACITY");
    SelectEvents(connection, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    for (const xcb_window_t window : WindowsBelow(connection, root, 2))
        SelectEvents(connection, window, XCB_EVENT_MASK_PROPERTY_CHANGE);
    RoundTrip(connection); // the caller may go on once the watch is in place
    std::printf("watching\n");
    std::fflush(stdout);

    std::map<xcb_window_t, OpacityWatch> watches;
    auto deadline = DeadlineIn(secondsText);
    bool faded = false; // out of sight: an opacity of 0 read back
    for (;;) {
        xcb_generic_event_t* event = NextEvent(connection, deadline);
        if (!event)
            break;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_window_t created
                = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
            SelectEvents(connection, created, XCB_EVENT_MASK_PROPERTY_CHANGE);
            xcb_flush(connection);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (property->atom == opacity && property->state == XCB_PROPERTY_NEW_VALUE) {
                OpacityWatch& watch = watches[property->window];
                ++watch.changes;
                // Asked at every change: a window manager may take the window into its
                // frame while it fades in, and give it back to the root before it fades out.
                watch.framed = watch.framed || InAFrame(connection, property->window);
                for (const uint32_t value :
                    CardinalProperty(connection, property->window, opacity, XCB_ATOM_CARDINAL)) {
                    watch.values.insert(value);
                    if (value == 0 && !faded) {
                        faded = true;
                        deadline = std::min(
                            deadline, std::chrono::steady_clock::now() + std::chrono::seconds(1));
                    }
                    if (value == 0xffffffffu) {
                        std::printf("opaque\n");
                        std::fflush(stdout);
                    }
                }
            }
        }
        free(event);
    }
    OpacityWatch set, shown;
    for (const auto& [window, watch] : watches) {
        std::fprintf(stderr, "opacity of window 0x%x: %d changes, %zu values%s\n", window,
            watch.changes, watch.values.size(), watch.framed ? ", in a frame" : "");
        if (watch.changes > set.changes)
            set = watch;
        if (!watch.framed && watch.changes > shown.changes)
            shown = watch;
    }
    std::printf("FADE_CHANGES=%d FADE_VALUES=%zu FADE_SHOWN_CHANGES=%d FADE_SHOWN_VALUES=%zu\n",
        set.changes, set.values.size(), shown.changes, shown.values.size());
    xcb_disconnect(connection);
    return 0;
}

// Whether the window is a program's own, not a window manager's frame: only a program names
// its window's class.
bool HasClass(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
        nullptr);
    const bool named = reply && xcb_get_property_value_length(reply) > 0;
    free(reply);
    return named;
}

struct PaintWatch {
    int changesBeforePainting = 0;
    bool painted = false;
    bool opaque = false;
};

// The order the server itself applied a window's first painting and its opacity changes
// in: the events of one connection come in the order the server made the changes.
int PaintOrder(const char* secondsText, const char* countText)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) || !x_extensions::StartDamage(connection))
        return 1;
    const int damageEvent = x_extensions::FirstEventOf(connection, x_extensions::kDamage);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t opacity = x_extensions::AtomNamed(connection, "_NET_WM_WINDOW_OPACITY");
    SelectEvents(connection, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    RoundTrip(connection);
    std::printf("watching\n");
    std::fflush(stdout);

    std::map<xcb_window_t, PaintWatch> watches;
    std::vector<int> order; // of the windows that faded in, as they did
    const size_t wanted = size_t(std::atoi(countText));
    const auto deadline = DeadlineIn(secondsText);
    while (order.size() < wanted) {
        xcb_generic_event_t* event = NextEvent(connection, deadline);
        if (!event)
            break;
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const xcb_window_t created
                = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
            SelectEvents(connection, created, XCB_EVENT_MASK_PROPERTY_CHANGE);
            x_extensions::WatchDamage(connection, created);
            watches[created] = {};
            xcb_flush(connection);
        } else if (const auto* damage = x_extensions::AsDamageNotify(event, damageEvent)) {
            if (auto found = watches.find(damage->drawable); found != watches.end())
                found->second.painted = true;
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            auto found = watches.find(property->window);
            if (property->atom == opacity && found != watches.end() && !found->second.opaque) {
                PaintWatch& watch = found->second;
                watch.changesBeforePainting += watch.painted ? 0 : 1;
                const auto values
                    = CardinalProperty(connection, property->window, opacity, XCB_ATOM_CARDINAL);
                if (!values.empty() && values[0] == 0xffffffffu
                    && HasClass(connection, property->window)) {
                    watch.opaque = true;
                    order.push_back(watch.changesBeforePainting);
                    std::printf("opaque\n");
                    std::fflush(stdout);
                }
            }
        }
        free(event);
    }
    std::printf("PAINT_ORDER=\"");
    for (size_t i = 0; i < order.size(); ++i)
        std::printf(i ? " %d" : "%d", order[i]);
    std::printf("\"\n");
    xcb_disconnect(connection);
    return order.size() == wanted ? 0 : 1;
}

// Takes charge of the windows as a window manager does: their maps, moves and resizes come
// to this connection as requests. Prints "managing" once in charge; false where another
// window manager is.
bool TakeCharge(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    if (xcb_generic_error_t* error = xcb_request_check(connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        free(error);
        return false;
    }
    std::printf("managing\n");
    std::fflush(stdout);
    return true;
}

void ShowWhenAsked(xcb_connection_t* connection, const xcb_generic_event_t* event)
{
    if ((event->response_type & 0x7f) == XCB_MAP_REQUEST) {
        xcb_map_window(connection, reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
        xcb_flush(connection);
    }
}

int DeafWindowManager()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) || !TakeCharge(connection))
        return 1;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        ShowWhenAsked(connection, event);
        free(event); // configure requests go unanswered
    }
    return 0;
}

// A move or resize asked of the window manager, to be made when it is due.
struct AskedChange {
    std::chrono::steady_clock::time_point due;
    xcb_window_t window;
    uint16_t mask;
    std::vector<uint32_t> values; // in the order of the mask's bits, as ConfigureWindow reads them
};

AskedChange ChangeAskedBy(
    const xcb_configure_request_event_t& request, std::chrono::steady_clock::time_point due)
{
    // The place and size only: a restacking names siblings that may be gone by then.
    AskedChange change { due, request.window, 0, {} };
    const std::pair<uint16_t, int32_t> fields[] = { { XCB_CONFIG_WINDOW_X, request.x },
        { XCB_CONFIG_WINDOW_Y, request.y }, { XCB_CONFIG_WINDOW_WIDTH, request.width },
        { XCB_CONFIG_WINDOW_HEIGHT, request.height },
        { XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width } };
    for (const auto& [bit, value] : fields) {
        if (request.value_mask & bit) {
            change.mask |= bit;
            change.values.push_back(uint32_t(value));
        }
    }
    return change;
}

int SlowWindowManager(const char* delayText, const char* countText)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) || !TakeCharge(connection))
        return 1;
    const auto delay = std::chrono::milliseconds(std::atoi(delayText));
    int slowChanges = std::atoi(countText);
    std::deque<AskedChange> asked;
    auto lastDue = std::chrono::steady_clock::now();
    while (!xcb_connection_has_error(connection)) {
        const auto now = std::chrono::steady_clock::now();
        while (!asked.empty() && asked.front().due <= now) {
            const AskedChange& change = asked.front();
            xcb_configure_window(connection, change.window, change.mask, change.values.data());
            asked.pop_front();
        }
        xcb_flush(connection);
        const auto next = asked.empty() ? now + std::chrono::hours(1) : asked.front().due;
        if (xcb_generic_event_t* event = NextEvent(connection, next)) {
            ShowWhenAsked(connection, event);
            if ((event->response_type & 0x7f) == XCB_CONFIGURE_REQUEST) {
                const auto late = slowChanges-- > 0 ? delay : std::chrono::milliseconds(0);
                lastDue = std::max(lastDue, std::chrono::steady_clock::now() + late);
                asked.push_back(ChangeAskedBy(
                    *reinterpret_cast<xcb_configure_request_event_t*>(event), lastDue));
            }
            free(event); // errors about windows gone meanwhile among them
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "close") == 0)
        return Close(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "deaf-wm") == 0)
        return DeafWindowManager();
    if (argc == 4 && std::strcmp(argv[1], "slow-wm") == 0)
        return SlowWindowManager(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "describe") == 0)
        return Describe(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "shrink") == 0)
        return Shrink(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "fade") == 0)
        return Fade(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "paint-order") == 0)
        return PaintOrder(argv[2], argv[3]);
    QGuiApplication application(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "screenshot") == 0)
        return Screenshot(argv[2]);
    if (argc == 8 && std::strcmp(argv[1], "crop") == 0)
        return Crop(argv + 2);
    if (argc == 8 && std::strcmp(argv[1], "count") == 0)
        return Count(argv + 2);
    std::fprintf(stderr,
        "usage: x11_probe screenshot|crop|count|close|describe|shrink|fade|paint-order|deaf-wm|"
        "slow-wm "
        "...\n");
    return 2;
}
