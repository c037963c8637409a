// The menu's first paint with its shadow window, and the memory the shadow adds, measured as a desktop
// sees them: every start is a whole process, the end point is the display server's, and the three
// kinds alternate in one run:
//   bare    a frameless Qt window showing the menu's background, nothing else (the baseline)
//   menu    the main menu window alone, started as the program starts it
//   shadow  the shadow window and then the main menu window, as the program creates and shows them
//   pair    the bare window beside a translucent window of the shadow's size painting a ready picture:
//           what any second, translucent window costs, with nothing decoded or composed (a reference)
// The first paint ends when every window the child maps has been drawn over its whole area (X DAMAGE
// events); the memory is the child's peak resident set one second later, after its deferred start.
//   shadow_bench report [RUNS]    needs DISPLAY with a compositing manager (bench/run_shadow_bench.sh)
//   shadow_bench bare|menu|shadow the child
#include "controls/FontDatabaseWarmUp.h"
#include "controls/WindowPlacement.h"
#include "menu/Main_U.h"
#include "menu/StoredSheets.h"
#include "platform/DisplayCheck.h"
#include "shadow/ShadowPictureDecoder.h"
#include "shadow/Shadow_U.h"
#include "startup/AppState.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QWidget>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include "BenchResult.h"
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
    // As the program does: fontconfig starts reading its configuration at once, and the shadow's picture is
    // made while the toolkit starts (the menu's pictures are stored decoded).
    std::optional<FontDatabaseWarmUp> fonts;
    if (kind != "bare")
        fonts.emplace();
    const DisplayCheck display;
    std::unique_ptr<ShadowPictureDecoder> shadowPicture;
    if (kind == "shadow")
        shadowPicture = std::make_unique<ShadowPictureDecoder>(
            QStringList{}, [&display] { return display.compositorRunning(); },
            [&display](const uint32_t* pixels, QSize size) { return display.copyPicture(pixels, size); });
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    (void)argc;
    if (kind == "bare") {
        BareWindow window;
        window.show();
        return application.exec();
    }
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    fonts->FillDatabase(TARFrm::TipFont());
    app().publicationYears = QStringLiteral("2019-2020");
    std::unique_ptr<TShadowFrm> shadow;
    if (kind == "shadow")
        shadow = std::make_unique<TShadowFrm>();
    else
        app().category = Category::AB;
    TARFrm menu;
    SetMainWindow(&menu);
    menu.show();
    if (shadow)
        shadow->show();
    return application.exec();
}

/// Peak resident set of a process in KiB, from /proc.
long PeakKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct Measure {
    double paintMs = -1;
    double peakMiB = -1;
};

/// Watches the display server while a child starts: every top-level window it maps must have been
/// drawn over its whole area.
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
            if (paintedWindows() >= windows)
                measure.paintMs = MonotonicMs() - started;
        }
        if (measure.paintMs >= 0) {
            usleep(1000 * 1000);
            measure.peakMiB = double(PeakKiB(child)) / 1024;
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
    };

    void handle(xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent != m_root)
                return;
            // Watched from its creation, before anything can be drawn in it.
            const xcb_damage_damage_t damage = xcb_generate_id(m_connection);
            xcb_damage_create(m_connection, damage, created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            xcb_flush(m_connection);
            m_windows[created->window].area = QRect(0, 0, created->width, created->height);
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            const auto* configured = reinterpret_cast<xcb_configure_notify_event_t*>(event);
            if (m_windows.contains(configured->window))
                m_windows[configured->window].area = QRect(0, 0, configured->width, configured->height);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (m_windows.contains(mapped->window))
                m_windows[mapped->window].mapped = true;
        } else if (type == m_damageEvent) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (m_windows.contains(damaged->drawable))
                m_windows[damaged->drawable].drawn +=
                    QRect(damaged->area.x, damaged->area.y, damaged->area.width, damaged->area.height);
        }
    }

    int paintedWindows() const {
        int painted = 0;
        for (const Watched& w : m_windows)
            painted += w.mapped && w.area.width() > 1 && (QRegion(w.area) - w.drawn).isEmpty();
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

int Report(const char* self, int runs) {
    DamageWatch watch;
    if (!watch.ready()) {
        std::fprintf(stderr, "no display with the DAMAGE extension\n");
        return 1;
    }
    struct Kind {
        const char* name;
        int windows;
        std::vector<double> paint, memory;
    } kinds[] = {{"bare", 1, {}, {}}, {"menu", 1, {}, {}}, {"shadow", 2, {}, {}}, {"pair", 2, {}, {}}};
    // The kinds alternate so that a busy moment of the machine hurts all alike.
    for (int i = 0; i < runs; ++i)
        for (Kind& kind : kinds) {
            const Measure m = watch.run(self, kind.name, kind.windows);
            if (m.paintMs < 0 || m.peakMiB < 0) {
                std::fprintf(stderr, "the %s child showed no complete picture\n", kind.name);
                return 1;
            }
            kind.paint.push_back(m.paintMs);
            kind.memory.push_back(m.peakMiB);
        }
    const double bare = Median(kinds[0].paint), menu = Median(kinds[1].paint),
                 shadow = Median(kinds[2].paint);
    const double menuMiB = Median(kinds[1].memory), shadowMiB = Median(kinds[2].memory);
    const double pair = Median(kinds[3].paint);
    std::printf("first paint, median of %d: bare %.1f ms, menu %.1f ms, menu with shadow %.1f ms\n", runs,
                bare, menu, shadow);
    std::printf("reference: the bare window with a translucent one beside it, nothing decoded: %.1f ms, "
                "%.2f x the bare window\n",
                pair, pair / bare);
    std::printf("menu with shadow / bare: %.2f (target <= 1.20); menu with shadow / menu: %.2f\n",
                shadow / bare, shadow / menu);
    std::printf(
        "peak memory: bare %.1f MiB, menu %.1f MiB, menu with shadow %.1f MiB; the shadow adds %.1f MiB "
        "(target <= 4)\n",
        Median(kinds[0].memory), menuMiB, shadowMiB, shadowMiB - menuMiB);
    PrintResult("shadow: first paint of both windows against a bare window", Figure(shadow / bare, 2, " x"),
                "<= 1.20 x", shadow / bare <= 1.20);
    PrintResult("shadow: memory over the menu alone", Figure(shadowMiB - menuMiB, 1, " MiB"), "<= 4 MiB",
                shadowMiB - menuMiB <= 4);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 2 ? argv[1] : "";
    if (mode == "report")
        return Report(argv[0], argc >= 3 ? std::max(1, std::atoi(argv[2])) : 15);
    if (mode == "bare" || mode == "menu" || mode == "shadow" || mode == "pair")
        return RunChild(argc, argv, mode);
    std::fprintf(stderr, "usage: %s report [RUNS] | bare | menu | shadow | pair\n", argv[0]);
    return 2;
}
