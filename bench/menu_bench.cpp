// Measures the menu window against a bare frameless Qt window showing the same background, in the same
// run. `menu_bench report [RUNS]` starts itself as a child for every measure and prints the ratios; the
// child modes are:
//   bare|menu first-paint   prints the CLOCK_MONOTONIC time of the first paint, once on the display
//   bare|menu memory        prints the peak resident set size in KiB after the first paint
//   menu idle SECONDS       prints the CPU seconds used while the ready menu idles
//   menu animate            prints the CPU and wall seconds of one car animation
// bench/run_menu_bench.sh provides a display (Xvfb) and runs the report.
#include "controls/FontDatabaseWarmUp.h"
#include "controls/PNGPicture.h"
#include "menu/Main_U.h"
#include "menu/StoredPictureDecoder.h"
#include "menu/StoredSheets.h"
#include "startup/AppState.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace {

double monotonicSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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
    std::function<void()> onPainted;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_picture, 9, 9, 720, 480);
        if (onPainted) {
            auto done = std::move(onPainted);
            onPainted = nullptr;
            QTimer::singleShot(0, done);
        }
    }

private:
    QImage m_picture;
};

/// Reports the first paint of the menu: the form paints when the event loop has handled the expose.
class PaintWatcher final : public QObject {
public:
    explicit PaintWatcher(std::function<void()> onPainted)
        : m_onPainted(std::move(onPainted)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_onPainted) {
            auto done = std::move(m_onPainted);
            m_onPainted = nullptr;
            QTimer::singleShot(0, done);
        }
        return false;
    }

private:
    std::function<void()> m_onPainted;
};

QStringList runChild(const QStringList& args, double* startedAt = nullptr) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (startedAt)
        *startedAt = monotonicSeconds();
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(120000);
    return QString::fromLatin1(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int report(int runs) {
    QList<double> barePaint, menuPaint, bareMemory, menuMemory;
    // The two kinds alternate so that a busy moment of the machine hurts both alike.
    for (int i = 0; i < runs; ++i) {
        for (const char* kind : {"bare", "menu"}) {
            double started = 0;
            const double painted = runChild({kind, "first-paint"}, &started).value(0).toDouble();
            (QLatin1String(kind) == QLatin1String("bare") ? barePaint : menuPaint)
                << (painted - started) * 1000;
            (QLatin1String(kind) == QLatin1String("bare") ? bareMemory : menuMemory)
                << runChild({kind, "memory"}).value(0).toDouble() / 1024;
        }
    }
    const double idle = runChild({"menu", "idle", "10"}).value(0).toDouble();
    const QStringList animation = runChild({"menu", "animate"});
    const double animationCpu = animation.value(0).toDouble();
    const double animationWall = animation.value(1).toDouble();

    const double bp = median(barePaint), mp = median(menuPaint);
    const double bm = median(bareMemory), mm = median(menuMemory);
    std::printf("first paint: bare %.1f ms, menu %.1f ms, ratio %.2f (target <= 1.15)\n", bp, mp, mp / bp);
    std::printf("peak memory: bare %.1f MiB, menu %.1f MiB, difference %.1f MiB (target <= 12)\n", bm, mm,
                mm - bm);
    std::printf("idle CPU over 10 s: %.3f %% (target < 0.5 %%)\n", idle / 10 * 100);
    std::printf("car animation: %.1f ms CPU over %.0f ms, %.1f %% (target < 10 %%)\n", animationCpu * 1000,
                animationWall * 1000, animationCpu / animationWall * 100);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("report")) {
        QCoreApplication core(argc, argv);
        return report(argc >= 3 ? std::atoi(argv[2]) : 15);
    }
    // As the program does, the menu's pictures decode while the toolkit starts.
    std::unique_ptr<StoredPictureDecoder> pictures;
    if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("menu"))
        pictures = std::make_unique<StoredPictureDecoder>();
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    std::unique_ptr<FontDatabaseWarmUp> fonts;
    if (pictures)
        fonts = std::make_unique<FontDatabaseWarmUp>();
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2)
        return 2;
    const bool menu = args[0] == QLatin1String("menu");
    const QString mode = args[1];

    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());

    const auto reportFirstPaint = [&] {
        // The paint ends when the display server has the pixels: a round trip to it waits for the
        // picture it was sent, which otherwise the next request of whichever window would wait for.
        (void)QCursor::pos();
        if (mode == QLatin1String("first-paint"))
            std::printf("%.6f\n", monotonicSeconds());
        else
            std::printf("%ld\n", peakKiB());
        QCoreApplication::quit();
    };

    std::unique_ptr<QWidget> window;
    PaintWatcher watcher(reportFirstPaint);
    if (menu) {
        app().publicationYears = QStringLiteral("2019-2020");
        auto form = std::make_unique<TARFrm>();
        if (mode == QLatin1String("idle") || mode == QLatin1String("animate")) {
            form->show();
            // Let the deferred start and its car animation pass first.
            QElapsedTimer settle;
            settle.start();
            while (settle.elapsed() < 1500)
                TARFrm::DelayWithMessages(100);
            if (mode == QLatin1String("idle")) {
                const int seconds = args.value(2, QStringLiteral("10")).toInt();
                const double before = cpuSeconds();
                TARFrm::DelayWithMessages(seconds * 1000);
                std::printf("%.6f\n", cpuSeconds() - before);
            } else {
                const double cpuBefore = cpuSeconds();
                const double wallBefore = monotonicSeconds();
                form->AnimateCars();
                std::printf("%.6f %.6f\n", cpuSeconds() - cpuBefore, monotonicSeconds() - wallBefore);
            }
            return 0;
        }
        form->installEventFilter(&watcher);
        window = std::move(form);
    } else {
        auto bare = std::make_unique<BareWindow>();
        bare->onPainted = reportFirstPaint;
        window = std::move(bare);
    }
    window->show();
    return application.exec();
}
