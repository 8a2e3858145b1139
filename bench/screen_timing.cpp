// SPDX-License-Identifier: GPL-3.0-or-later
// What a player sees of the game on an X server, timed from outside through the server's own
// events (window creation and mapping, DAMAGE's reports of painted pixels, property changes)
// and the pixels it holds, beside a bare Qt window program measured in the same run: the two
// take turns, run after run, and every figure is given as min / median / max.
//
//   screen_timing start RUNS GAME BARE   process start to its main window mapped, to its
//                                        first painting and to its pictures on screen (the
//                                        banner's letters in the play area); peak and
//                                        current resident memory 4 s after the start, once
//                                        the banner has played through
//   screen_timing open RUNS GAME BARE    per level, the click on its button (for the game's
//                                        level 5, the key that dismisses its warning) to
//                                        the picture painted in its window, for the first
//                                        three openings of each level, and how many of those
//                                        took longer than a frame at 60 Hz; the process's
//                                        open descriptors and threads before each opening,
//                                        as its picture is painted and once it is closed;
//                                        resident memory before the first opening and after
//                                        the first and the 50th open/close cycle
//   screen_timing round RUNS SECONDS GAME BARE
//                                        processor time during a round, in per cent of one
//                                        core, from "Go" on for that many seconds
//   screen_timing banner RUNS SECONDS BARE GAME...
//                                        with the game's own banner, user banners of 100,
//                                        300 and 1000 distinct frames and a large still
//                                        picture in its place (the bare program showing the
//                                        same file): processor time of the first 30 s after
//                                        the start, and of its last 20 s, and resident
//                                        memory then; and during a round of that many
//                                        seconds, the target's moves a second and processor
//                                        time. Each GAME is measured in turn with the bare
//                                        program, so that two builds can be set side by side
//   screen_timing fade RUNS GAME         under a compositor: the distinct colours the
//                                        screen shows at a reward window's centre while it
//                                        fades in and while it fades out, besides the one
//                                        before and the one after
//
// GAME and BARE are programs started in a scratch folder of their own (the game writes its
// pictures there, once, in a first run that is not counted), removed at the end. DISPLAY
// names the server.
#include "../tests/e2e/x_extensions.h"
#include "user_banners.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using x_extensions::Input;

constexpr int kMainWidth = 704, kMainHeight = 500;
struct Place {
    int x, y;
};
// Client coordinates of the game's controls, which the bare window copies.
constexpr Place kGo { 588, 64 }, kStop { 588, 104 }, kCodeBox { 608, 330 },
    kCodeButton { 608, 300 };
constexpr Place kLevelButtons[]
    = { { 560, 368 }, { 608, 368 }, { 656, 368 }, { 560, 384 }, { 608, 384 } };
struct Size {
    int width, height;
};
constexpr Size kLevelSizes[]
    = { { 1024, 768 }, { 581, 800 }, { 925, 535 }, { 1024, 748 }, { 220, 386 } };
constexpr int kCycles = 50;
// The openings of each level whose time is kept, and the time of one frame at 60 Hz: an
// opening longer than that shows the player a frame without its picture.
constexpr int kTimedOpeningsPerLevel = 3;
constexpr double kFrameMs = 1000.0 / 60;

double Milliseconds(Clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

// ---- the X server -------------------------------------------------------------------------

struct Window {
    int width = 0, height = 0;
    bool mapped = false;
    bool painted = false;
    uint32_t opacity = 0;
    bool opacitySet = false;
};

class Server {
public:
    Server()
        : connection_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(connection_) || !x_extensions::StartDamage(connection_)
            || x_extensions::FirstEventOf(connection_, x_extensions::kXTest) < 0) {
            std::fprintf(stderr, "no X server with DAMAGE and XTEST on DISPLAY\n");
            std::exit(2);
        }
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        screenWidth_ = screen->width_in_pixels;
        screenHeight_ = screen->height_in_pixels;
        damageEvent_ = x_extensions::FirstEventOf(connection_, x_extensions::kDamage);
        opacity_ = x_extensions::AtomNamed(connection_, "_NET_WM_WINDOW_OPACITY");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        Sync();
    }
    ~Server() { xcb_disconnect(connection_); }

    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }
    Place Centre() const { return { screenWidth_ / 2, screenHeight_ / 2 }; }
    std::map<xcb_window_t, Window>& Windows() { return windows_; }

    void Sync()
    {
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    // Handles the events until the condition holds or the deadline passes; the condition is
    // asked first and after every event. False at the deadline.
    template <class Condition> bool Until(Clock::time_point deadline, Condition condition)
    {
        while (!condition()) {
            xcb_generic_event_t* event = xcb_poll_for_event(connection_);
            if (!event) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - Clock::now());
                if (left.count() <= 0)
                    return false;
                pollfd socket { xcb_get_file_descriptor(connection_), POLLIN, 0 };
                poll(&socket, 1, int(std::min<long long>(left.count(), 5)));
                continue;
            }
            Handle(event);
            free(event);
        }
        return true;
    }

    // Called at every report of painted pixels in a window, with the time it came.
    std::function<void(xcb_window_t, Clock::time_point)> onDamage;
    // The same, with the report itself: where the pixels lie, and the server's time.
    std::function<void(const x_extensions::DamageNotify&, Clock::time_point)> onDamageReport;

    void Click(Place at, Input what = Input::Release)
    {
        Move(at);
        Button(Input::Press);
        if (what == Input::Release)
            Button(Input::Release);
    }
    void Move(Place at)
    {
        x_extensions::FakeInput(connection_, Input::Move, 0, root_, int16_t(at.x), int16_t(at.y));
        xcb_flush(connection_);
    }
    void Button(Input what)
    {
        x_extensions::FakeInput(connection_, what, 1);
        xcb_flush(connection_);
    }
    void Key(uint32_t keysym)
    {
        const uint8_t code = x_extensions::KeycodeOf(connection_, keysym);
        x_extensions::FakeInput(connection_, Input::KeyPress, code);
        x_extensions::FakeInput(connection_, Input::KeyRelease, code);
        xcb_flush(connection_);
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            Key(uint32_t(uint8_t(*c)));
            Sync();
            std::this_thread::sleep_for(5ms);
        }
    }

    // The pixels of a rectangle of a window, as 0xRRGGBB values.
    std::vector<uint32_t> Pixels(xcb_window_t window, int x, int y, int width, int height)
    {
        std::vector<uint32_t> pixels;
        xcb_get_image_reply_t* image = xcb_get_image_reply(connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y),
                uint16_t(width), uint16_t(height), ~0u),
            nullptr);
        if (!image)
            return pixels;
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        const int count = xcb_get_image_data_length(image) / 4;
        pixels.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            pixels.push_back(data[i] & 0xffffff);
        free(image);
        return pixels;
    }

private:
    void Handle(xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            windows_[created->window] = { created->width, created->height };
            // Its own mapping too, which a window manager's frame would keep from the root.
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection_, created->window, XCB_CW_EVENT_MASK, &mask);
            x_extensions::WatchDamage(connection_, created->window);
            xcb_flush(connection_);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configure = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (auto found = windows_.find(configure->window); found != windows_.end())
                found->second.width = configure->width, found->second.height = configure->height;
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (auto found = windows_.find(map->window); found != windows_.end())
                found->second.mapped = true;
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (auto found = windows_.find(unmap->window); found != windows_.end())
                found->second.mapped = false;
        } else if (type == XCB_DESTROY_NOTIFY) {
            windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            auto found = windows_.find(property->window);
            if (property->atom == opacity_ && found != windows_.end())
                ReadOpacity(property->window, found->second);
        } else if (const auto* damage = x_extensions::AsDamageNotify(event, damageEvent_)) {
            const auto now = Clock::now();
            if (auto found = windows_.find(damage->drawable); found != windows_.end()) {
                found->second.painted = true;
                if (onDamage)
                    onDamage(damage->drawable, now);
                if (onDamageReport)
                    onDamageReport(*damage, now);
            }
        }
    }

    void ReadOpacity(xcb_window_t id, Window& window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_,
            xcb_get_property(connection_, 0, id, opacity_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        window.opacitySet = reply && xcb_get_property_value_length(reply) == 4;
        if (window.opacitySet)
            window.opacity = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        free(reply);
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
    int damageEvent_ = -1;
    xcb_atom_t opacity_ = 0;
    std::map<xcb_window_t, Window> windows_;
};

// ---- the programs -------------------------------------------------------------------------

struct Program {
    std::string path;
    std::string directory; // its working directory, its own for the whole run
    bool isGame = false;
    std::string argument; // its one argument, if any
};

struct Running {
    pid_t pid = -1;
    Clock::time_point started;
};

Running Start(const Program& program)
{
    Running running;
    running.started = Clock::now();
    running.pid = fork();
    if (running.pid == 0) {
        if (chdir(program.directory.c_str()) != 0)
            _exit(127);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        if (program.argument.empty())
            execl(program.path.c_str(), program.path.c_str(), nullptr);
        else
            execl(program.path.c_str(), program.path.c_str(), program.argument.c_str(), nullptr);
        _exit(127);
    }
    return running;
}

void Stop(Running& running)
{
    if (running.pid <= 0)
        return;
    kill(running.pid, SIGKILL);
    waitpid(running.pid, nullptr, 0);
    running.pid = -1;
}

// A figure of /proc/PID/status, in KiB.
long StatusKiB(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string wanted = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(wanted, 0) == 0)
            return std::atol(line.c_str() + wanted.size());
    return 0;
}

// How many entries a folder of /proc/PID has: "fd" its open descriptors, "task" its threads.
int ProcEntries(pid_t pid, const char* folder)
{
    std::error_code error;
    const std::filesystem::directory_iterator entries(
        "/proc/" + std::to_string(pid) + "/" + folder, error);
    return error ? -1 : int(std::distance(entries, std::filesystem::directory_iterator()));
}

// Processor time of every thread of the process so far, in seconds.
double ProcessorSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::atol(field.c_str());
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// The program's main window, once created: the one of the main window's size.
std::optional<xcb_window_t> MainWindow(Server& server)
{
    for (const auto& [id, window] : server.Windows())
        if (window.width == kMainWidth && window.height == kMainHeight)
            return id;
    return std::nullopt;
}

Place ClientPlace(Server& server, xcb_window_t window, Place inside)
{
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(server.Connection(),
        xcb_translate_coordinates(server.Connection(), window, server.Root(), 0, 0), nullptr);
    Place place { inside.x, inside.y };
    if (origin)
        place = { origin->dst_x + inside.x, origin->dst_y + inside.y };
    free(origin);
    return place;
}

// The banner's letters: clear green pixels, counted in the play area.
int GreenPixels(Server& server, xcb_window_t window)
{
    int count = 0;
    for (const uint32_t pixel : server.Pixels(window, 16, 96, 513, 337)) {
        const int red = int(pixel >> 16), green = int(pixel >> 8 & 0xff), blue = int(pixel & 0xff);
        count += green > 90 && green > red + 40 && green > blue + 40;
    }
    return count;
}

// A picture rather than a bare surface: a strip across its middle of many colours.
bool ShowsAPicture(Server& server, xcb_window_t window, const Window& size)
{
    const int width = std::min(size.width, 64);
    const std::vector<uint32_t> strip
        = server.Pixels(window, (size.width - width) / 2, size.height / 2, width, 1);
    return std::set<uint32_t>(strip.begin(), strip.end()).size() > 4;
}

struct Started {
    Running running;
    xcb_window_t main = 0;
    double mappedMs = -1, paintedMs = -1, picturesMs = -1;
};

// Starts the program and follows it until its main window shows its pictures (the game) or
// is first painted (the bare window).
std::optional<Started> StartAndWatch(Server& server, const Program& program)
{
    server.Windows().clear();
    Started started;
    started.running = Start(program);
    const auto since = [&] { return Milliseconds(Clock::now() - started.running.started); };
    server.onDamage = [&](xcb_window_t window, Clock::time_point at) {
        if (window != started.main)
            return;
        if (started.paintedMs < 0)
            started.paintedMs = Milliseconds(at - started.running.started);
        if (started.picturesMs < 0 && (!program.isGame || GreenPixels(server, window) > 1500))
            started.picturesMs = since();
    };
    const bool shown = server.Until(Clock::now() + 20s, [&] {
        if (!started.main)
            if (const auto main = MainWindow(server))
                started.main = *main;
        if (started.main && started.mappedMs < 0 && server.Windows()[started.main].mapped)
            started.mappedMs = since();
        return started.picturesMs >= 0 && started.mappedMs >= 0;
    });
    server.onDamage = nullptr;
    if (!shown) {
        Stop(started.running);
        return std::nullopt;
    }
    return started;
}

// ---- figures ------------------------------------------------------------------------------

struct Figures {
    std::map<std::string, std::vector<double>> series;
    void Add(const std::string& name, double value) { series[name].push_back(value); }
};

void Print(const char* who, const Figures& figures)
{
    for (auto [name, values] : figures.series) {
        std::sort(values.begin(), values.end());
        std::printf("%-6s %-28s min %9.2f  median %9.2f  max %9.2f  (%zu runs)\n", who,
            name.c_str(), values.front(), values[values.size() / 2], values.back(), values.size());
    }
}

// Of every opening timed, all levels and runs together, how many took longer than a frame.
void PrintOpeningsOverAFrame(const char* who, const Figures& figures)
{
    size_t over = 0, all = 0;
    for (const auto& [name, values] : figures.series)
        if (name.rfind("click_to_painted_", 0) == 0) {
            all += values.size();
            over += size_t(std::count_if(
                values.begin(), values.end(), [](double ms) { return ms > kFrameMs; }));
        }
    std::printf("%-6s openings over %.1f ms: %zu of %zu\n", who, kFrameMs, over, all);
}

void Fail(const char* what, const Program& program)
{
    std::fprintf(stderr, "%s: %s\n", program.path.c_str(), what);
    std::exit(1);
}

// ---- the measures -------------------------------------------------------------------------

void MeasureStart(Server& server, const Program& program, Figures& figures)
{
    std::optional<Started> started = StartAndWatch(server, program);
    if (!started)
        Fail("its main window never showed its pictures", program);
    figures.Add("start_to_mapped_ms", started->mappedMs);
    figures.Add("start_to_first_paint_ms", started->paintedMs);
    if (program.isGame) {
        figures.Add("start_to_pictures_ms", started->picturesMs);
        figures.Add("pictures_vs_mapped", started->picturesMs / started->mappedMs);
    }
    std::this_thread::sleep_until(started->running.started + 4s);
    figures.Add("peak_rss_4s_MiB", double(StatusKiB(started->running.pid, "VmHWM")) / 1024);
    figures.Add("rss_4s_MiB", double(StatusKiB(started->running.pid, "VmRSS")) / 1024);
    Stop(started->running);
}

// A window that was not there before, of the level's picture size.
std::optional<xcb_window_t> NewLevelWindow(
    Server& server, const std::set<xcb_window_t>& before, int level)
{
    for (const auto& [id, window] : server.Windows())
        if (!before.count(id) && window.width == kLevelSizes[level - 1].width
            && window.height == kLevelSizes[level - 1].height)
            return id;
    return std::nullopt;
}

std::set<xcb_window_t> WindowsNow(Server& server)
{
    std::set<xcb_window_t> ids;
    for (const auto& [id, window] : server.Windows())
        ids.insert(id);
    return ids;
}

// Waits for a box of the game (a new mapped window of neither the main nor a level's size)
// and dismisses it with Return, the pointer over it. Returns when Return was sent.
std::optional<Clock::time_point> DismissBox(Server& server, const std::set<xcb_window_t>& before)
{
    std::optional<xcb_window_t> box;
    server.Until(Clock::now() + 5s, [&] {
        for (const auto& [id, window] : server.Windows())
            if (!before.count(id) && window.mapped && window.width > 100 && window.width < 700)
                box = id;
        return box.has_value();
    });
    if (!box)
        return std::nullopt;
    server.Move(server.Centre());
    server.Sync();
    std::this_thread::sleep_for(50ms); // the box takes the focus once shown
    const auto sent = Clock::now();
    server.Key(0xff0d); // Return
    server.Until(Clock::now() + 5s, [&] { return !server.Windows()[*box].mapped; });
    return sent;
}

void Unlock(Server& server, xcb_window_t main)
{
    server.Click(ClientPlace(server, main, kCodeBox));
    server.Sync();
    std::this_thread::sleep_for(50ms);
    server.Type("trois chandelle");
    const std::set<xcb_window_t> before = WindowsNow(server);
    server.Click(ClientPlace(server, main, kCodeButton));
    DismissBox(server, before);
}

struct Opening {
    xcb_window_t window = 0;
    double paintedMs = -1;
};

// Opens a level's window and waits until its picture is painted.
std::optional<Opening> OpenLevel(
    Server& server, const Program& program, xcb_window_t main, int level)
{
    const std::set<xcb_window_t> before = WindowsNow(server);
    server.Click(ClientPlace(server, main, kLevelButtons[level - 1]), Input::Press);
    server.Sync();
    auto clicked = Clock::now();
    server.Button(Input::Release);
    if (program.isGame && level == 5) {
        const auto dismissed = DismissBox(server, before);
        if (!dismissed)
            return std::nullopt;
        clicked = *dismissed;
    }
    Opening opening;
    server.onDamage = [&](xcb_window_t window, Clock::time_point at) {
        if (opening.paintedMs >= 0 || before.count(window))
            return;
        const Window& shown = server.Windows()[window];
        if (shown.width == kLevelSizes[level - 1].width
            && shown.height == kLevelSizes[level - 1].height
            && ShowsAPicture(server, window, shown)) {
            opening.window = window;
            opening.paintedMs = Milliseconds(at - clicked);
        }
    };
    server.Until(Clock::now() + 5s, [&] { return opening.paintedMs >= 0; });
    server.onDamage = nullptr;
    if (opening.paintedMs < 0)
        return std::nullopt;
    return opening;
}

// Lets the fade-in end, then closes the window with a click and waits until it is gone.
bool CloseLevel(Server& server, const Opening& opening)
{
    server.Until(Clock::now() + 3s, [&] {
        const Window& window = server.Windows()[opening.window];
        return window.opacitySet && window.opacity == 0xffffffffu;
    });
    server.Sync();
    server.Click(server.Centre());
    return server.Until(Clock::now() + 5s, [&] {
        auto found = server.Windows().find(opening.window);
        return found == server.Windows().end() || !found->second.mapped;
    });
}

// The process's open descriptors and threads, under names that say when they were counted.
void AddResources(Figures& figures, pid_t pid, const char* when)
{
    figures.Add(std::string("descriptors_") + when, ProcEntries(pid, "fd"));
    figures.Add(std::string("threads_") + when, ProcEntries(pid, "task"));
}

void MeasureOpenings(Server& server, const Program& program, Figures& figures)
{
    std::optional<Started> started = StartAndWatch(server, program);
    if (!started)
        Fail("its main window never showed", program);
    if (program.isGame)
        Unlock(server, started->main);
    const pid_t pid = started->running.pid;
    figures.Add("rss_before_opening_MiB", double(StatusKiB(pid, "VmRSS")) / 1024);
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        const int level = (cycle - 1) % 5 + 1;
        AddResources(figures, pid, "1_before_opening");
        const std::optional<Opening> opening = OpenLevel(server, program, started->main, level);
        if (!opening)
            Fail("a level's picture was never painted", program);
        AddResources(figures, pid, "2_as_painted");
        if (cycle <= 5 * kTimedOpeningsPerLevel) {
            figures.Add(
                "click_to_painted_level" + std::to_string(level) + "_ms", opening->paintedMs);
        }
        if (!CloseLevel(server, *opening))
            Fail("a level's window did not close", program);
        AddResources(figures, pid, "3_after_close");
        if (cycle == 1 || cycle == kCycles) {
            server.Until(Clock::now() + 200ms, [] { return false; });
            figures.Add(cycle == 1 ? "rss_after_cycle_1_MiB" : "rss_after_cycle_50_MiB",
                double(StatusKiB(started->running.pid, "VmRSS")) / 1024);
        }
    }
    figures.Add("peak_rss_after_50_MiB", double(StatusKiB(started->running.pid, "VmHWM")) / 1024);
    const auto& first = figures.series["rss_after_cycle_1_MiB"];
    const auto& last = figures.series["rss_after_cycle_50_MiB"];
    figures.Add("rss_growth_1_to_50_MiB", last.back() - first.back());
    Stop(started->running);
}

void MeasureRound(Server& server, const Program& program, double seconds, Figures& figures)
{
    std::optional<Started> started = StartAndWatch(server, program);
    if (!started)
        Fail("its main window never showed", program);
    server.Click(ClientPlace(server, started->main, kGo));
    server.Until(Clock::now() + 1s, [] { return false; });
    const double before = ProcessorSeconds(started->running.pid);
    const auto from = Clock::now();
    server.Until(from + std::chrono::milliseconds(int(seconds * 1000)), [] { return false; });
    const double used = ProcessorSeconds(started->running.pid) - before;
    figures.Add("round_cpu_percent", 100 * used / (Milliseconds(Clock::now() - from) / 1000));
    server.Click(ClientPlace(server, started->main, kStop));
    Stop(started->running);
}

// The colour at the screen's centre, sampled as fast as the server answers, while the
// condition does not hold; returns the distinct colours seen.
template <class Condition>
std::vector<uint32_t> CentreColours(Server& server, Clock::time_point deadline, Condition done)
{
    std::vector<uint32_t> seen;
    const Place centre = server.Centre();
    server.Until(deadline, [&] {
        const std::vector<uint32_t> pixel = server.Pixels(server.Root(), centre.x, centre.y, 1, 1);
        if (!pixel.empty() && std::find(seen.begin(), seen.end(), pixel[0]) == seen.end())
            seen.push_back(pixel[0]);
        return done();
    });
    return seen;
}

// In-between colours: all those seen but the first (before) and the last one settled on.
double Between(const std::vector<uint32_t>& seen, uint32_t before, uint32_t after)
{
    return double(std::count_if(
        seen.begin(), seen.end(), [&](uint32_t c) { return c != before && c != after; }));
}

void MeasureFades(Server& server, const Program& program, int runs, Figures& figures)
{
    std::optional<Started> started = StartAndWatch(server, program);
    if (!started)
        Fail("its main window never showed", program);
    Unlock(server, started->main);
    const Place centre = server.Centre();
    const auto colourNow
        = [&] { return server.Pixels(server.Root(), centre.x, centre.y, 1, 1).at(0); };
    for (int run = 0; run < runs; ++run) {
        const int level = run % 4 + 1;
        server.Until(Clock::now() + 300ms, [] { return false; });
        const uint32_t background = colourNow();
        const std::set<xcb_window_t> before = WindowsNow(server);
        server.Click(ClientPlace(server, started->main, kLevelButtons[level - 1]));
        std::optional<xcb_window_t> window;
        std::optional<Clock::time_point> opaqueAt;
        const auto fadeIn = CentreColours(server, Clock::now() + 5s, [&] {
            if (!window)
                window = NewLevelWindow(server, before, level);
            if (window && !opaqueAt && server.Windows()[*window].opacity == 0xffffffffu)
                opaqueAt = Clock::now();
            return opaqueAt && Clock::now() - *opaqueAt > 150ms;
        });
        if (!opaqueAt)
            Fail("a level's window never faded in", program);
        const uint32_t picture = colourNow();
        figures.Add("fade_in_between_colours", Between(fadeIn, background, picture));
        server.Click(centre);
        std::optional<Clock::time_point> goneAt;
        const auto fadeOut = CentreColours(server, Clock::now() + 5s, [&] {
            if (!goneAt && !server.Windows()[*window].mapped)
                goneAt = Clock::now();
            return goneAt && Clock::now() - *goneAt > 150ms;
        });
        const double out = Between(fadeOut, picture, colourNow());
        figures.Add("fade_out_between_colours", out);
        std::fprintf(stderr, "level %d: %g colours between while fading in, %g fading out\n", level,
            figures.series["fade_in_between_colours"].back(), out);
    }
    Stop(started->running);
}

Program ProgramOf(const char* path, bool isGame);

// ---- banners of the player's own ----------------------------------------------------------

struct Banner {
    std::string name;
    std::vector<uint8_t> bytes; // what Animation1.gif holds for its runs
    bool inARound = true; // measured during a round too
};

std::vector<uint8_t> FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

void PutFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Starts the program and follows it until its main window is mapped and painted: a banner
// of the player's own has none of the letters the game's own shows.
std::optional<Started> StartUntilPainted(Server& server, const Program& program)
{
    server.Windows().clear();
    Started started;
    started.running = Start(program);
    const bool shown = server.Until(Clock::now() + 20s, [&] {
        if (!started.main)
            if (const auto main = MainWindow(server))
                started.main = *main;
        return started.main && server.Windows()[started.main].mapped
            && server.Windows()[started.main].painted;
    });
    if (!shown) {
        Stop(started.running);
        return std::nullopt;
    }
    return started;
}

void Idle(Server& server, Clock::time_point until)
{
    server.Until(until, [] { return false; });
}

void MeasureBannerStart(
    Server& server, const Program& program, const std::string& banner, Figures& figures)
{
    std::optional<Started> started = StartUntilPainted(server, program);
    if (!started)
        Fail("its main window was never painted", program);
    const pid_t pid = started->running.pid;
    Idle(server, started->running.started + 10s);
    const double atTen = ProcessorSeconds(pid);
    Idle(server, started->running.started + 30s);
    const double atThirty = ProcessorSeconds(pid);
    figures.Add(banner + "_cpu_first_30s_s", atThirty);
    figures.Add(banner + "_cpu_10_to_30s_percent", 100 * (atThirty - atTen) / 20);
    figures.Add(banner + "_rss_30s_MiB", double(StatusKiB(pid, "VmRSS")) / 1024);
    figures.Add(banner + "_peak_rss_30s_MiB", double(StatusKiB(pid, "VmHWM")) / 1024);
    Stop(started->running);
}

// The target's moves, seen in the paintings of the play area. At difficulty 0 every move
// takes the target 3 pixels along each axis, so a painting of the target alone is the old
// and the new place together, 45 x 45 pixels; a painting that merged it with the banner's
// tells nothing and is passed over. Between two places seen, the target made as many moves
// as the larger of the two distances over 3: a turn on one axis leaves the other to count.
class TargetMoves {
public:
    void Report(const x_extensions::DamageNotify& damage, Clock::time_point at)
    {
        if (damage.timestamp != paintingTime_)
            EndPainting();
        paintingTime_ = damage.timestamp;
        if (!painting_)
            painting_ = at;
        const int left = damage.areaX, top = damage.areaY;
        const int right = left + damage.areaWidth, bottom = top + damage.areaHeight;
        if (damage.areaWidth > 48 || damage.areaHeight > 48 || left < kPlayLeft || top < kPlayTop
            || right > kPlayRight || bottom > kPlayBottom)
            return;
        box_ = box_.empty ? Box { left, top, right, bottom, false }
                          : Box { std::min(box_.left, left), std::min(box_.top, top),
                                std::max(box_.right, right), std::max(box_.bottom, bottom), false };
    }

    double PerSecond() const
    {
        return seen_ < 2 ? 0 : double(moves_) / (Milliseconds(last_ - first_) / 1000);
    }

private:
    static constexpr int kPlayLeft = 16, kPlayTop = 96, kPlayRight = 529, kPlayBottom = 433;
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool empty = true;
    };

    void EndPainting()
    {
        if (!box_.empty && box_.right - box_.left == 45 && box_.bottom - box_.top == 45) {
            if (seen_ > 0)
                moves_
                    += (std::max(std::abs(box_.left - place_.left), std::abs(box_.top - place_.top))
                           + 1)
                    / 3;
            if (seen_++ == 0)
                first_ = *painting_;
            last_ = *painting_;
            place_ = box_;
        }
        box_ = Box {};
        painting_.reset();
    }

    uint32_t paintingTime_ = 0;
    std::optional<Clock::time_point> painting_;
    Box box_;
    Box place_;
    long moves_ = 0, seen_ = 0;
    Clock::time_point first_, last_;
};

void MeasureBannerRound(Server& server, const Program& program, const std::string& banner,
    double seconds, Figures& figures)
{
    std::optional<Started> started = StartUntilPainted(server, program);
    if (!started)
        Fail("its main window was never painted", program);
    server.Click(ClientPlace(server, started->main, kGo));
    Idle(server, Clock::now() + 1s);
    TargetMoves moves;
    const xcb_window_t main = started->main;
    server.onDamageReport = [&](const x_extensions::DamageNotify& damage, Clock::time_point at) {
        if (damage.drawable == main)
            moves.Report(damage, at);
    };
    const double before = ProcessorSeconds(started->running.pid);
    const auto from = Clock::now();
    Idle(server, from + std::chrono::milliseconds(int(seconds * 1000)));
    const double used = ProcessorSeconds(started->running.pid) - before;
    server.onDamageReport = nullptr;
    figures.Add(
        banner + "_round_cpu_percent", 100 * used / (Milliseconds(Clock::now() - from) / 1000));
    figures.Add(banner + "_target_moves_per_s", moves.PerSecond());
    server.Click(ClientPlace(server, started->main, kStop));
    Stop(started->running);
}

// Lets the game write its two pictures where it starts, as at its first start anywhere.
void WriteGamePictures(Server& server, const Program& game)
{
    std::optional<Started> started = StartUntilPainted(server, game);
    if (!started)
        Fail("its main window was never painted", game);
    const std::string banner = game.directory + "/Animation1.gif";
    if (!server.Until(Clock::now() + 10s, [&] { return !FileBytes(banner).empty(); }))
        Fail("it never wrote its pictures", game);
    Idle(server, Clock::now() + 1s);
    Stop(started->running);
}

int MeasureBanners(Server& server, int runs, double seconds, const char* bare,
    const std::vector<const char*>& games)
{
    // Each program starts in a folder of its own, so a path is taken from here.
    Program bareProgram = ProgramOf(std::filesystem::absolute(bare).c_str(), false);
    bareProgram.argument = "Animation1.gif";
    std::vector<Program> gamePrograms;
    for (const char* game : games) {
        gamePrograms.push_back(ProgramOf(std::filesystem::absolute(game).c_str(), true));
        WriteGamePictures(server, gamePrograms.back());
    }
    const std::vector<Banner> banners {
        { "own", FileBytes(gamePrograms[0].directory + "/Animation1.gif") },
        { "f100", user_banners::DistinctFrames(100) },
        { "f300", user_banners::DistinctFrames(300) },
        { "f1000", user_banners::DistinctFrames(1000) },
        { "still", user_banners::LargeStill(), false }
    };
    std::vector<Program*> programs { &bareProgram };
    for (Program& game : gamePrograms)
        programs.push_back(&game);
    std::vector<Figures> figures(programs.size());
    for (int run = 0; run < runs; ++run)
        for (const Banner& banner : banners)
            for (size_t i = 0; i < programs.size(); ++i) {
                PutFile(programs[i]->directory + "/Animation1.gif", banner.bytes);
                MeasureBannerStart(server, *programs[i], banner.name, figures[i]);
                if (banner.inARound)
                    MeasureBannerRound(server, *programs[i], banner.name, seconds, figures[i]);
            }
    Print("bare", figures[0]);
    for (size_t i = 1; i < programs.size(); ++i) {
        const std::string who = "game" + std::to_string(i);
        std::printf("%s: %s\n", who.c_str(), programs[i]->path.c_str());
        Print(who.c_str(), figures[i]);
    }
    for (const Program* program : programs)
        std::filesystem::remove_all(program->directory);
    return 0;
}

Program ProgramOf(const char* path, bool isGame)
{
    char scratch[] = "/tmp/screen-timing-XXXXXX";
    if (!mkdtemp(scratch)) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return { path, scratch, isGame, {} };
}

int Usage()
{
    std::fprintf(stderr,
        "usage: screen_timing start|open RUNS GAME BARE\n"
        "       screen_timing round RUNS SECONDS GAME BARE\n"
        "       screen_timing banner RUNS SECONDS BARE GAME...\n"
        "       screen_timing fade RUNS GAME\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return Usage();
    const std::string what = argv[1];
    const int runs = std::atoi(argv[2]);
    Server server;
    if (what == "banner") {
        if (argc < 6)
            return Usage();
        return MeasureBanners(server, runs, std::atof(argv[3]), argv[4],
            std::vector<const char*>(argv + 5, argv + argc));
    }
    if (what == "fade") {
        Program game = ProgramOf(argv[3], true);
        Figures figures;
        MeasureFades(server, game, runs, figures);
        Print("game", figures);
        std::filesystem::remove_all(game.directory);
        return 0;
    }
    const bool round = what == "round";
    if (argc != (round ? 6 : 5) || !(round || what == "start" || what == "open"))
        return Usage();
    const double seconds = round ? std::atof(argv[3]) : 0;
    Program game = ProgramOf(argv[round ? 4 : 3], true);
    Program bare = ProgramOf(argv[round ? 5 : 4], false);
    const auto measure = [&](const Program& program, Figures& figures) {
        if (what == "start")
            MeasureStart(server, program, figures);
        else if (what == "open")
            MeasureOpenings(server, program, figures);
        else
            MeasureRound(server, program, seconds, figures);
    };
    Figures warmUp, gameFigures, bareFigures;
    measure(game, warmUp); // writes the game's pictures where it starts
    for (int run = 0; run < runs; ++run) {
        measure(bare, bareFigures);
        measure(game, gameFigures);
    }
    Print("bare", bareFigures);
    Print("game", gameFigures);
    if (what == "open") {
        PrintOpeningsOverAFrame("bare", bareFigures);
        PrintOpeningsOverAFrame("game", gameFigures);
    }
    std::filesystem::remove_all(game.directory);
    std::filesystem::remove_all(bare.directory);
    return 0;
}
