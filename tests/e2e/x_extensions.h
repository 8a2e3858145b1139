// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The two X extensions the tests and the measuring tools read the server with, spoken over
// plain xcb (their own xcb libraries are not among the tools the tests need):
//   DAMAGE  reports every change to a window's pixels, in the server's own order among the
//           other events: the moment a client's painting reached the server;
//   XTEST   makes the server believe in a press, a release or a move of the pointer, with
//           no other program in between, so that the time of a click is known to the
//           microsecond.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace x_extensions {

// A request of an extension: its bytes after the four that xcb fills in (the major and
// minor opcodes and the length). Returns the request's sequence number.
inline unsigned int SendRequest(xcb_connection_t* connection, xcb_extension_t& extension,
    uint8_t minorOpcode, void* request, size_t size, bool hasReply)
{
    const xcb_protocol_request_t description { 1, &extension, minorOpcode, uint8_t(!hasReply) };
    iovec parts[4] {};
    parts[2].iov_base = request;
    parts[2].iov_len = size;
    parts[3].iov_base = nullptr;
    parts[3].iov_len = (4 - size % 4) % 4;
    return xcb_send_request(
        connection, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &description);
}

inline xcb_extension_t kDamage { "DAMAGE", 0 };
inline xcb_extension_t kXTest { "XTEST", 0 };

// The first event number of an extension, or -1 where the server lacks it.
inline int FirstEventOf(xcb_connection_t* connection, xcb_extension_t& extension)
{
    const xcb_query_extension_reply_t* data = xcb_get_extension_data(connection, &extension);
    return data && data->present ? data->first_event : -1;
}

// A DamageNotify event, as the server sends it.
struct DamageNotify {
    uint8_t responseType;
    uint8_t level;
    uint16_t sequence;
    uint32_t drawable;
    uint32_t damage;
    uint32_t timestamp;
    int16_t areaX, areaY;
    uint16_t areaWidth, areaHeight;
    int16_t geometryX, geometryY;
    uint16_t geometryWidth, geometryHeight;
};
static_assert(sizeof(DamageNotify) == 32);

// Asks for the version the requests below are of; the server takes none of them before.
// False where the server has no DAMAGE.
inline bool StartDamage(xcb_connection_t* connection)
{
    if (FirstEventOf(connection, kDamage) < 0)
        return false;
    struct {
        uint8_t header[4];
        uint32_t major, minor;
    } request { {}, 1, 1 };
    const unsigned int sequence
        = SendRequest(connection, kDamage, 0, request.header, sizeof request, true);
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(connection, sequence, &error);
    const bool answered = reply && !error;
    free(reply);
    free(error);
    return answered;
}

// Reports every change to the drawable's pixels, rectangle by rectangle, to this client.
inline uint32_t WatchDamage(xcb_connection_t* connection, xcb_drawable_t drawable)
{
    constexpr uint8_t kRawRectangles = 0;
    const uint32_t damage = xcb_generate_id(connection);
    struct {
        uint8_t header[4];
        uint32_t damage, drawable;
        uint8_t level, pad[3];
    } request { {}, damage, drawable, kRawRectangles, {} };
    SendRequest(connection, kDamage, 1, request.header, sizeof request, false);
    return damage;
}

// The event, if it is a DamageNotify.
inline const DamageNotify* AsDamageNotify(xcb_generic_event_t* event, int damageFirstEvent)
{
    return damageFirstEvent >= 0 && (event->response_type & 0x7f) == damageFirstEvent
        ? reinterpret_cast<const DamageNotify*>(event)
        : nullptr;
}

// A fake input event, as the core events number their types.
enum class Input : uint8_t { KeyPress = 2, KeyRelease = 3, Press = 4, Release = 5, Move = 6 };

// A key (by key code) or a button (1 is the left one) pressed or released where the pointer
// is, or the pointer moved to (x, y) on the root window.
inline void FakeInput(xcb_connection_t* connection, Input what, uint8_t detail,
    xcb_window_t root = XCB_WINDOW_NONE, int16_t x = 0, int16_t y = 0)
{
    struct {
        uint8_t header[4];
        uint8_t type, detail;
        uint16_t pad0;
        uint32_t time, root;
        uint32_t pad1[2];
        int16_t rootX, rootY;
        uint8_t pad2[7];
        uint8_t device;
    } request { {}, uint8_t(what), detail, 0, XCB_CURRENT_TIME, root, {}, x, y, {}, 0 };
    static_assert(sizeof request == 36);
    SendRequest(connection, kXTest, 2, request.header, sizeof request, false);
}

// The atom of a name, made if the server has none yet; XCB_ATOM_NONE when the server fails.
inline xcb_atom_t AtomNamed(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The key code that gives the key symbol unshifted, or 0.
inline uint8_t KeycodeOf(xcb_connection_t* connection, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t first = setup->min_keycode;
    const uint8_t count = uint8_t(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, first, count), nullptr);
    if (!mapping)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    uint8_t found = 0;
    for (int key = 0; key < count && !found; ++key)
        if (symbols[key * mapping->keysyms_per_keycode] == keysym)
            found = uint8_t(first + key);
    free(mapping);
    return found;
}

} // namespace x_extensions
