// The menu's first paint with its shadow window, and the memory the shadow adds, measured as a desktop
// sees them: every start is a whole process, the end point is the display server's, and the four
// kinds alternate in one run:
//   bare    a frameless Qt window showing the menu's background, nothing else (the baseline)
//   menu    the main menu window alone, started as the program starts it
//   shadow  the shadow window and then the main menu window, as the program creates and shows them: the
//           menu first, the shadow behind it once the menu can be seen
//   pair    the bare window beside a translucent window of the shadow's size painting a ready picture:
//           what any second, translucent window costs, with nothing decoded or composed (a reference)
// The first paint ends when every window the child maps has been drawn over its whole area (X DAMAGE
// events, at the moments the server stamps them with), whether a window manager frames it or not; the
// menu's own frame is when the window of the menu's size was drawn whole. The memory is the child's
// resident set 2 s after its start, after its deferred start.
//   shadow_bench report [RUNS [DESKTOP]]  needs DISPLAY with a compositing manager; DESKTOP names it in
//                                         the results (bench/run_shadow_bench.sh runs it on two)
//   shadow_bench compositor               prints the window owning the compositing manager's selection,
//                                         0 while none does
//   shadow_bench bare|menu|shadow|pair    the child
#include "controls/FontDatabaseWarmUp.h"
#include "controls/SessionBusWarmUp.h"
#include "controls/WindowPlacement.h"
#include "menu/Main_U.h"
#include "menu/MenuLayout.h"
#include "menu/StoredSheets.h"
#include "platform/DisplayCheck.h"
#include "platform/FirstFrameMemory.h"
#include "platform/ToolkitPlugins.h"
#include "session/Session.h"
#include "shadow/ShadowPictureDecoder.h"
#include "shadow/Shadow_U.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QWidget>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "BenchResult.h"
#include "ServerTime.h"
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

/// What a hand-written launcher would do: one frameless window painting the background, centred.
class BareWindow final : public QWidget {
public:
    BareWindow() {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_picture.loadFromData(StoredPicture(QStringLiteral("MainImg")), "PNG");
        setFixedSize(720, 480);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture, 9, 9, 720, 480); }

private:
    QImage m_picture;
};

/// The reference's second window: translucent, of the shadow's size, painting a picture made before the
/// toolkit started.
class BareTranslucentWindow final : public QWidget {
public:
    explicit BareTranslucentWindow(QImage picture)
        : m_picture(std::move(picture)) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setFixedSize(m_picture.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, m_picture);
    }

private:
    QImage m_picture;
};

int RunChild(int argc, char** argv, const std::string& kind) {
    if (kind == "pair") {
        QImage picture(773, 542, QImage::Format_ARGB32_Premultiplied);
        picture.fill(qRgba(0, 0, 0, 96));
        int toolkitArgc = 1;
        QApplication application(toolkitArgc, argv);
        BareTranslucentWindow second(std::move(picture));
        BareWindow window;
        window.show();
        second.show();
        return application.exec();
    }
    // As the program does: the X11 platform plugin is loaded once the display is reached, then fontconfig
    // starts reading its configuration, the session bus is connected while the toolkit starts, and the
    // shadow's thread asks whether a compositing manager runs. The start's pause, which benchmarks skip,
    // would leave the thread time to make the picture before the menu shows; without it the shadow is
    // readied before the menu only if the thread is done by then.
    const DisplayCheck display;
    if (kind != "bare")
        ToolkitPlugins::LookBesideProgram(display.connected());
    std::optional<FontDatabaseWarmUp> fonts;
    if (kind != "bare")
        fonts.emplace();
    std::optional<FirstFrameMemory> frameMemory;
    if (kind != "bare")
        frameMemory.emplace(size_t(Layout::Background.width()) * size_t(Layout::Background.height()) * 4);
    std::unique_ptr<ShadowPictureDecoder> shadowPicture;
    if (kind == "shadow")
        shadowPicture = std::make_unique<ShadowPictureDecoder>(
            QStringList{}, [&display] { return display.compositorRunning(); },
            [&display](const uint32_t* pixels, QSize size) { return display.copyPicture(pixels, size); });
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    (void)argc;
    if (kind == "bare") {
        BareWindow window;
        window.show();
        return application.exec();
    }
    const SessionBusWarmUp sessionBus;
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    fonts->FillDatabase(TARFrm::TipFont());
    Session session;
    session.Settle().publicationYears = QStringLiteral("2019-2020");
    std::unique_ptr<TShadowFrm> shadow;
    if (kind == "shadow")
        shadow = std::make_unique<TShadowFrm>(session, display.windowManagerName());
    else
        session.Settle().category = Category::AB;
    TARFrm menu(session, TARFrmPeers{shadow.get()});
    fonts->NoMoreWork();
    if (shadow) {
        shadow->SetOwner(&menu);
        shadow->SetDisplayConnection({display.connection(), display.screen()});
    }
    if (shadow)
        shadow->PrepareBehindMain();
    menu.show();
    if (shadow)
        shadow->ShowBehindMain();
    return application.exec();
}

/// Resident set of a process in KiB, from /proc.
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// The menu's window without a compositing manager's outline; the shadow's is larger.
constexpr QSize MenuWindow(720, 480);
constexpr double MemoryAtMs = 2000;

struct Measure {
    double paintMs = -1;
    double menuMs = -1; ///< The window of the menu's size drawn whole; -1 where the child shows none.
    double memoryMiB = -1;
};

/// Watches the display server while a child starts: every top-level window it maps must have been
/// drawn over its whole area. A window manager's frames are not the child's windows: the child's window
/// inside one is watched instead, which the server keeps telling of (DAMAGE reports drawing in a framed
/// window as in any other).
class DamageWatch {
public:
    DamageWatch() {
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1),
                                            nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~DamageWatch() { xcb_disconnect(m_connection); }

    bool ready() const { return m_ready; }

    /// Runs `kind` as a child and measures it; `windows` is how many windows it shows.
    Measure run(const char* self, const char* kind, int windows) {
        m_windows.clear();
        Measure measure;
        const double started = MonotonicMs();
        const pid_t child = fork();
        if (child == 0) {
            execl(self, self, kind, static_cast<char*>(nullptr));
            _exit(127);
        }
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (measure.paintMs < 0) {
            xcb_generic_event_t* event = xcb_poll_for_event(m_connection);
            if (!event) {
                if (poll(&fd, 1, 20000) <= 0 || waitpid(child, nullptr, WNOHANG) != 0)
                    break;
                continue;
            }
            handle(event);
            free(event);
            if (paintedWindows() >= windows) {
                measure.paintMs = lastDrawn() - started;
                const double menu = drawnOfSize(MenuWindow);
                measure.menuMs = menu < 0 ? -1 : menu - started;
            }
        }
        if (measure.paintMs >= 0) {
            const double wait = started + MemoryAtMs - MonotonicMs();
            if (wait > 0)
                usleep(useconds_t(wait * 1000));
            measure.memoryMiB = double(ResidentKiB(child)) / 1024;
        }
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        // Events of the child's last moments belong to no run.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
            free(event);
        return measure;
    }

private:
    struct Watched {
        QRect area;
        QRegion drawn;
        bool mapped = false;
        xcb_damage_damage_t damage = 0;
        double drawnAt = -1; ///< When it was first drawn whole since it was mapped, in ms.
    };

    bool whole(const Watched& w) const {
        return w.mapped && w.area.width() > 1 && (QRegion(w.area) - w.drawn).isEmpty();
    }

    /// When the last of the windows drawn whole was completed.
    double lastDrawn() const {
        double last = -1;
        for (const Watched& w : m_windows)
            if (whole(w))
                last = std::max(last, w.drawnAt);
        return last;
    }

    /// When the window of `size` was drawn whole, -1 while none is.
    double drawnOfSize(QSize size) const {
        for (const Watched& w : m_windows)
            if (whole(w) && w.area.size() == size)
                return w.drawnAt;
        return -1;
    }

    void handle(xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent != m_root)
                return;
            // Watched from its creation, before anything can be drawn in it.
            Watched& watched = m_windows[created->window];
            watched.area = QRect(0, 0, created->width, created->height);
            watched.damage = xcb_generate_id(m_connection);
            xcb_damage_create(m_connection, watched.damage, created->window,
                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            // Once a window manager has put the window into its frame, the root hears no more of its
            // mapping and resizing: the window itself has to tell. It may have been mapped already, before
            // it could tell anyone.
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, created->window, XCB_CW_EVENT_MASK, &mask);
            xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, created->window), nullptr);
            if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED)
                watched.mapped = true;
            free(attributes);
        } else if (type == XCB_REPARENT_NOTIFY) {
            // The new parent is a window manager's frame: what the desktop draws around the child's window,
            // not a window of the child's.
            const auto* reparented = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
            if (reparented->parent == m_root || !m_windows.contains(reparented->window))
                return;
            const auto frame = m_windows.constFind(reparented->parent);
            if (frame == m_windows.cend())
                return;
            xcb_damage_destroy(m_connection, frame->damage);
            xcb_flush(m_connection);
            m_windows.erase(frame);
        } else if (type == XCB_DESTROY_NOTIFY) {
            m_windows.remove(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
        } else if (type == XCB_UNMAP_NOTIFY) {
            // A window shown again is drawn again.
            const auto* unmapped = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (m_windows.contains(unmapped->window)) {
                m_windows[unmapped->window].mapped = false;
                m_windows[unmapped->window].drawn = QRegion();
                m_windows[unmapped->window].drawnAt = -1;
            }
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (!m_windows.contains(configured->window))
                return;
            Watched& w = m_windows[configured->window];
            const QRect area(0, 0, configured->width, configured->height);
            if (area != w.area) {
                w.area = area;
                // Drawn whole at its new size only now, if at all.
                w.drawnAt = whole(w) ? MonotonicMs() : -1;
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (m_windows.contains(mapped->window))
                m_windows[mapped->window].mapped = true;
        } else if (type == m_damageEvent) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (!m_windows.contains(damaged->drawable))
                return;
            Watched& w = m_windows[damaged->drawable];
            w.drawn += QRect(damaged->area.x, damaged->area.y, damaged->area.width, damaged->area.height);
            if (w.drawnAt < 0 && whole(w))
                w.drawnAt = ServerTime::DrawnAt(damaged->timestamp) * 1000;
        }
    }

    int paintedWindows() const {
        int painted = 0;
        for (const Watched& w : m_windows)
            painted += whole(w);
        return painted;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    bool m_ready = false;
    QHash<xcb_window_t, Watched> m_windows;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// The owner of the compositing manager's selection of the default screen, for the scripts to wait for.
int PrintCompositor() {
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no display\n");
        xcb_disconnect(connection);
        return 1;
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.c_str()), nullptr);
    xcb_get_selection_owner_reply_t* owner =
        atom ? xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                             nullptr)
             : nullptr;
    const bool answered = owner != nullptr;
    if (answered)
        std::printf("%u\n", owner->owner);
    free(owner);
    free(atom);
    xcb_disconnect(connection);
    return answered ? 0 : 1;
}

/// `desktop` names the display's window manager and compositing manager in the results, so that runs on
/// several desktops can be told apart.
int Report(const char* self, int runs, const std::string& desktop) {
    // The children's settings: one folder for all, made here, as the children end by a signal, which
    // would leave a folder of their own behind every time.
    QTemporaryDir settings;
    if (!settings.isValid()) {
        std::fprintf(stderr, "no folder for the settings\n");
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    DamageWatch watch;
    if (!watch.ready()) {
        std::fprintf(stderr, "no display with the DAMAGE extension\n");
        return 1;
    }
    struct Kind {
        const char* name;
        int windows;
        std::vector<double> paint, menu, memory;
    } kinds[] = {
        {"bare", 1, {}, {}, {}}, {"menu", 1, {}, {}, {}}, {"shadow", 2, {}, {}, {}}, {"pair", 2, {}, {}, {}}};
    // The kinds alternate so that a busy moment of the machine hurts all alike.
    for (int i = 0; i < runs; ++i)
        for (Kind& kind : kinds) {
            const Measure m = watch.run(self, kind.name, kind.windows);
            if (m.paintMs < 0 || m.memoryMiB < 0) {
                std::fprintf(stderr, "the %s child showed no complete picture\n", kind.name);
                return 1;
            }
            kind.paint.push_back(m.paintMs);
            kind.menu.push_back(m.menuMs);
            kind.memory.push_back(m.memoryMiB);
        }
    Kind& bare = kinds[0];
    Kind& menu = kinds[1];
    Kind& shadow = kinds[2];
    Kind& pair = kinds[3];
    if (std::count(shadow.menu.begin(), shadow.menu.end(), -1.0) > 0) {
        std::fprintf(stderr, "the shadow child showed no window of the menu's size\n");
        return 1;
    }
    const double bareMs = Median(bare.paint), menuMs = Median(menu.paint), shadowMs = Median(shadow.paint),
                 pairMs = Median(pair.paint), shadowMenuMs = Median(shadow.menu);
    const double pairMiB = Median(pair.memory), shadowMiB = Median(shadow.memory);
    std::printf("desktop: %s\n", desktop.c_str());
    std::printf(
        "first paint, median of %d: bare %.1f ms, menu %.1f ms, menu with shadow %.1f ms (the menu's own "
        "window %.1f ms)\n",
        runs, bareMs, menuMs, shadowMs, shadowMenuMs);
    std::printf("reference: the bare window with a translucent one beside it, nothing decoded: %.1f ms, "
                "%.2f x the bare window\n",
                pairMs, pairMs / bareMs);
    std::printf(
        "menu with shadow / the bare pair: %.2f (target <= 0.95); its menu window / the bare window: %.2f "
        "(target <= 1.00); menu with shadow / bare: %.2f; menu with shadow / menu: %.2f\n",
        shadowMs / pairMs, shadowMenuMs / bareMs, shadowMs / bareMs, shadowMs / menuMs);
    std::printf(
        "memory %.0f s after the start: bare %.1f MiB, menu %.1f MiB, menu with shadow %.1f MiB, the bare "
        "pair %.1f MiB; the shadow adds %.1f MiB to the menu; %.1f MiB over the bare pair (target <= 4)\n",
        MemoryAtMs / 1000, Median(bare.memory), Median(menu.memory), shadowMiB, pairMiB,
        shadowMiB - Median(menu.memory), shadowMiB - pairMiB);
    // A median near its goal means little on a busy machine: the spread tells whether to run again.
    for (const Kind& kind : kinds) {
        const auto [fastest, slowest] = std::minmax_element(kind.paint.begin(), kind.paint.end());
        const auto [least, most] = std::minmax_element(kind.memory.begin(), kind.memory.end());
        std::printf("spread of %s: first paint %.1f to %.1f ms, memory %.1f to %.1f MiB\n", kind.name,
                    *fastest, *slowest, *least, *most);
    }
    const std::string measure = "shadow, " + desktop + ": ";
    PrintResult((measure + "first paint of both windows against the bare pair").c_str(),
                Figure(shadowMs / pairMs, 2, " x"), "<= 0.95 x", shadowMs / pairMs <= 0.95);
    PrintResult((measure + "the menu's own frame against a bare window").c_str(),
                Figure(shadowMenuMs / bareMs, 2, " x"), "<= 1.00 x", shadowMenuMs / bareMs <= 1.00);
    PrintResult((measure + "memory at 2 s over the bare pair").c_str(),
                Figure(shadowMiB - pairMiB, 1, " MiB"), "<= 4 MiB", shadowMiB - pairMiB <= 4);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "report")
        return Report(argv[0], argc >= 3 ? std::max(1, std::atoi(argv[2])) : 15,
                      argc >= 4 ? argv[3] : "this display");
    if (mode == "compositor")
        return PrintCompositor();
    if (mode == "bare" || mode == "menu" || mode == "shadow" || mode == "pair")
        return RunChild(argc, argv, mode);
    std::fprintf(stderr, "usage: %s report [RUNS [DESKTOP]] | compositor | bare | menu | shadow | pair\n",
                 argv[0]);
    return 2;
}
