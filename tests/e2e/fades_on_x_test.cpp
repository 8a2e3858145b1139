// SPDX-License-Identifier: GPL-3.0-or-later
// The reward windows on a real X server. Their fades, counted in the requests the game sends
// it: a window never shown fades in without a word to the server, one on screen asks at
// every setting whether the server has it. What the server sees from a connection of its
// own: a window's opacity stays as it was made until its picture is on screen, even when a
// window manager maps it late. And what the process shows: an opening starts no thread and
// leaves no descriptor open, and a closed window's memory goes back to the system.
#include "support/game_constants.h"
#include "support/game_session.h"
#include "ui/rewards/picture_view.h"
#include "ui/rewards/reward_forms.h"
#include "x_extensions.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* Connection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The number the server will give the next request: each request the game sends takes one.
unsigned int NextRequest()
{
    return xcb_no_operation(Connection()).sequence + 1;
}

// How long a test waits for a fade, or for a closed window to let go: a fade runs inside one
// event and takes a few hundred milliseconds at most, so that a fade that never ends fails
// each case well inside the test's time limit.
constexpr int kWaitMs = 3000;

bool FadeInDone(TRewardForm& window)
{
    return !FindTimer(window, "Timer1").Enabled();
}

// The requests sent from the fade-in's first setting to its last, and how many settings.
struct Counted {
    bool done = false;
    unsigned int requests = 0;
    int settings = 0;
};

Counted CountFadeIn(TRewardForm& window)
{
    Counted counted;
    unsigned int first = 0;
    QObject::connect(&window, &TRewardForm::AlphaBlendValueSet, [&](int value) {
        ++counted.settings;
        if (value == 1)
            first = NextRequest();
        else if (value == 255)
            counted.requests = NextRequest() - first - 1; // besides the counting one
    });
    counted.done = QTest::qWaitFor([&] { return FadeInDone(window); }, kWaitMs);
    return counted;
}

// Whether a closed window has let go of its picture, the first thing it lets go once hidden.
bool LetGo(TRewardForm& window)
{
    return window.findChild<PictureView*>(QStringLiteral("Image1"))->Pixels().isNull();
}

void Unlock(GameSession& game, int level)
{
    game.Find<QLineEdit>("Edit1")->setText(QString::fromUtf8(test_support::kLevelCodes[level - 1]));
    game.Click("Button10");
    game.Boxes().TakeTexts();
}

// How many entries a folder of this process's /proc has: "fd" its open descriptors, "task"
// its threads.
int ProcessEntries(const char* folder)
{
    const std::filesystem::path path = std::filesystem::path("/proc/self") / folder;
    return int(std::distance(
        std::filesystem::directory_iterator(path), std::filesystem::directory_iterator()));
}

// The process's resident memory, in KiB, as /proc/self/status gives it.
long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The opacity a reward window is made with, 1 on the scale to 255, as Qt writes it in the
// window's _NET_WM_WINDOW_OPACITY.
constexpr uint32_t kMadeWithOpacity = 0xffffffffu / 255;

// What a window manager on a connection of its own saw of one window.
struct SeenWindow {
    bool mapRequested = false;
    bool mapped = false;
    uint32_t opacityAtMapping = 0; // as the server had it right after mapping it
    bool exposed = false;
    bool painted = false; // a change to its pixels after its exposure: the game's painting
    int opacityChangesBeforePainting = 0; // from its mapping on
    int opacityChangesAfterPainting = 0;
};

// A window manager that maps every window a while after it was asked to, as one that frames
// its windows takes its time, and grants every move, resize and restacking at once. It
// watches, in the order the server made them, each window's exposure, its paintings (through
// DAMAGE) and its opacity changes.
class LateWindowManager {
public:
    explicit LateWindowManager(int mapAfterMs)
        : connection_(xcb_connect(nullptr, nullptr))
        , mapAfterMs_(mapAfterMs)
    {
        if (xcb_connection_has_error(connection_) || !x_extensions::StartDamage(connection_))
            return;
        damageEvent_ = x_extensions::FirstEventOf(connection_, x_extensions::kDamage);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        opacity_ = x_extensions::AtomNamed(connection_, "_NET_WM_WINDOW_OPACITY");
        const uint32_t mask
            = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* refused = xcb_request_check(connection_,
            xcb_change_window_attributes_checked(
                connection_, screen->root, XCB_CW_EVENT_MASK, &mask));
        inCharge_ = !refused; // only one client may redirect the root's children
        free(refused);
    }
    ~LateWindowManager() { xcb_disconnect(connection_); }
    LateWindowManager(const LateWindowManager&) = delete;
    LateWindowManager& operator=(const LateWindowManager&) = delete;

    bool InCharge() const { return inCharge_; }

    // Handles every event come so far and maps the windows whose time has come.
    void Run()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            Handle(event);
            free(event);
        }
        for (auto& [window, asked] : mapsAsked_)
            if (!seen_[window].mapped && asked.elapsed() >= mapAfterMs_)
                Map(window);
        xcb_flush(connection_);
    }

    const SeenWindow& Seen(xcb_window_t window) { return seen_[window]; }

private:
    void Map(xcb_window_t window)
    {
        SeenWindow& seen = seen_[window];
        seen.mapped = true;
        xcb_map_window(connection_, window);
        // Answered once the server has mapped the window: the opacity it had then.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_,
            xcb_get_property(connection_, 0, window, opacity_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        if (reply && xcb_get_property_value_length(reply) == 4)
            seen.opacityAtMapping = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        free(reply);
    }

    void Grant(const xcb_configure_request_event_t& request)
    {
        // The values in the order of their bits, as the request lists them.
        const uint32_t all[] = { uint32_t(request.x), uint32_t(request.y), request.width,
            request.height, request.border_width, request.sibling, request.stack_mode };
        uint32_t values[7];
        int count = 0;
        for (int bit = 0; bit < 7; ++bit)
            if (request.value_mask & (1u << bit))
                values[count++] = all[bit];
        xcb_configure_window(connection_, request.window, request.value_mask, values);
    }

    void Handle(xcb_generic_event_t* event)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from before it is mapped, as this connection will map it.
            const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
            const uint32_t mask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
            x_extensions::WatchDamage(connection_, window);
        } else if (type == XCB_MAP_REQUEST) {
            const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(event)->window;
            seen_[window].mapRequested = true;
            mapsAsked_[window].start();
        } else if (type == XCB_CONFIGURE_REQUEST) {
            Grant(*reinterpret_cast<xcb_configure_request_event_t*>(event));
        } else if (type == XCB_EXPOSE) {
            seen_[reinterpret_cast<xcb_expose_event_t*>(event)->window].exposed = true;
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
            SeenWindow& seen = seen_[property->window];
            if (property->atom == opacity_ && seen.mapped)
                ++(seen.painted ? seen.opacityChangesAfterPainting
                                : seen.opacityChangesBeforePainting);
        } else if (const auto* damage = x_extensions::AsDamageNotify(event, damageEvent_)) {
            SeenWindow& seen = seen_[damage->drawable];
            seen.painted = seen.painted || seen.exposed;
        }
    }

    xcb_connection_t* connection_;
    int mapAfterMs_;
    int damageEvent_ = -1;
    xcb_atom_t opacity_ = XCB_ATOM_NONE;
    bool inCharge_ = false;
    std::map<xcb_window_t, QElapsedTimer> mapsAsked_;
    std::map<xcb_window_t, SeenWindow> seen_;
};

} // namespace

class FadesOnXTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!Connection())
            QSKIP("not on an X server");
    }

    void AWindowNeverShownFadesInWithoutAWordToTheServer();
    void AWindowOnScreenWaitsForTheServerAtEverySetting();
    void AWindowMappedLateKeepsItsOpacityUntilItsPictureIsOnScreen();
    void AnOpeningStartsNoThreadAndKeepsNoDescriptor();
    void AClosedWindowHandsItsMemoryBack();
};

void FadesOnXTest::AWindowNeverShownFadesInWithoutAWordToTheServer()
{
    TForm2 window;
    const Counted counted = CountFadeIn(window);
    QVERIFY2(counted.done, "the fade-in did not end within 3 s");
    QCOMPARE(counted.settings, 255);
    QCOMPARE(counted.requests, 0u);
    QCOMPARE(window.AlphaBlendValue(), 255);
    QVERIFY(!window.testAttribute(Qt::WA_WState_Created));
    QCOMPARE(window.internalWinId(), WId(0));
}

void FadesOnXTest::AWindowOnScreenWaitsForTheServerAtEverySetting()
{
    GameSession game;
    game.Find<QLineEdit>("Edit1")->setText(QStringLiteral("sur mer"));
    game.Click("Button10");
    game.Boxes().TakeTexts();
    game.Click("Button7");
    const Counted counted = CountFadeIn(*Form4);
    QVERIFY2(counted.done, "the fade-in did not end within 3 s");
    QCOMPARE(counted.settings, 255);
    // The count's own check: every setting after the first, which the window has already,
    // changes the window's property and asks a question after it.
    QVERIFY2(counted.requests >= 2 * 254, qPrintable(QString::number(counted.requests)));
}

void FadesOnXTest::AWindowMappedLateKeepsItsOpacityUntilItsPictureIsOnScreen()
{
    GameSession game;
    Unlock(game, 3);
    // A tenth of a second: Timer1's first event comes long before, and the window still
    // waits for its picture well within the time it would wait for a window never exposed.
    LateWindowManager manager(100);
    QVERIFY2(manager.InCharge(), "another window manager runs on the test's X server");
    game.Click("Button7");
    const xcb_window_t window = xcb_window_t(Form4->internalWinId());
    QVERIFY(window);
    const bool painted = QTest::qWaitFor(
        [&] {
            manager.Run();
            return manager.Seen(window).painted;
        },
        kWaitMs);
    const SeenWindow& seen = manager.Seen(window);
    QVERIFY2(seen.mapRequested, "the reward window was never asked to be mapped");
    QVERIFY2(painted,
        qPrintable(QStringLiteral("no painting of the reward window came after its exposure "
                                  "(mapped: %1, exposed: %2)")
                       .arg(seen.mapped)
                       .arg(seen.exposed)));
    QVERIFY2(seen.opacityAtMapping == kMadeWithOpacity,
        qPrintable(QStringLiteral("the server mapped the reward window at opacity %1 of %2, "
                                  "not at the %3 it was made with")
                       .arg(seen.opacityAtMapping)
                       .arg(0xffffffffu)
                       .arg(kMadeWithOpacity)));
    QVERIFY2(seen.opacityChangesBeforePainting == 0,
        qPrintable(QStringLiteral("%1 opacity changes between the mapping and the first painting")
                       .arg(seen.opacityChangesBeforePainting)));
    // And then the fade-in, on the picture.
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     manager.Run();
                     return FadeInDone(*Form4);
                 },
                 kWaitMs),
        "the fade-in did not end within 3 s");
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     manager.Run();
                     return seen.opacityChangesAfterPainting >= 254;
                 },
                 kWaitMs),
        qPrintable(QStringLiteral("%1 opacity changes reached the server after the painting, "
                                  "not 254")
                       .arg(seen.opacityChangesAfterPainting)));
}

void FadesOnXTest::AnOpeningStartsNoThreadAndKeepsNoDescriptor()
{
    GameSession game;
    Unlock(game, 1);
    // The pool Qt gives work to keeps its threads, each with a descriptor of its own, for
    // half a minute after their last work: emptied, it shows any opening that uses it.
    QThreadPool::globalInstance()->waitForDone();
    const int threads = ProcessEntries("task"), descriptors = ProcessEntries("fd");
    game.Click("Button4");
    QVERIFY2(QTest::qWaitFor([] { return FadeInDone(*Form2); }, kWaitMs),
        "the fade-in did not end within 3 s");
    QCOMPARE(ProcessEntries("task"), threads);
    const QPointer<TRewardForm> window = Form2.data();
    window->close();
    QVERIFY2(QTest::qWaitFor([&] { return LetGo(*window); }, kWaitMs),
        "the closed window kept its picture");
    QCOMPARE(ProcessEntries("task"), threads);
    QCOMPARE(ProcessEntries("fd"), descriptors);
}

void FadesOnXTest::AClosedWindowHandsItsMemoryBack()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer keeps freed memory aside; its leak check covers the pictures instead");
#endif
    GameSession game;
    Unlock(game, 1);
    const long before = ResidentKiB();
    for (int opening = 1; opening <= 3; ++opening) {
        game.Click("Button4");
        const QPointer<TRewardForm> window = Form2.data();
        QVERIFY2(QTest::qWaitFor([&] { return FadeInDone(*window); }, kWaitMs),
            "the fade-in did not end within 3 s");
        window->close();
        QVERIFY2(QTest::qWaitFor([&] { return LetGo(*window); }, kWaitMs),
            "the closed window kept its picture");
    }
    // The first level's picture is 3 MiB in the screen's format, its backing store as much;
    // what the first opening loads for good (the decoder's code, say) is far less.
    constexpr long kSlackKiB = 1024;
    long after = ResidentKiB();
    QVERIFY2(QTest::qWaitFor([&] { return (after = ResidentKiB()) <= before + kSlackKiB; }, 2000),
        qPrintable(QStringLiteral("%1 KiB resident once three openings of the first level were "
                                  "closed, %2 KiB before them: %3 KiB kept")
                       .arg(after)
                       .arg(before)
                       .arg(after - before)));
}

QTEST_MAIN(FadesOnXTest)
#include "fades_on_x_test.moc"
