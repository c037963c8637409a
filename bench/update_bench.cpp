// What the update check costs the menu while its request hangs: the first paint and the car animation's
// frame times with a notice server that takes the request and never answers, beside the same with no
// network (the request fails at once), in one run. `update_bench report [RUNS]` starts itself as a child
// for every measure, the two kinds interleaved, and prints both sides and their ratio. The child modes:
//   first-paint   prints the CLOCK_MONOTONIC time of the menu's first paint, once on the display
//   animate       waits for the deferred start, which starts the check last, then plays the car animation
//                 at once (while the check starts its transfer program, which connects) and prints its frame
//                 times
// bench/run_update_bench.sh BUILD RUNS provides a display (Xvfb) and runs the report.
#include "controls/FontDatabaseWarmUp.h"
#include "menu/Main_U.h"
#include "platform/HttpTransfer.h"
#include "session/Session.h"

#include <QApplication>
#include <QCursor>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include "BenchResult.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

/// The animation's frames follow one another after these pauses (Main_U_Lang.cpp, AnimateCars).
constexpr double kNominalMs[] = {100, 40, 60, 40, 100, 40, 60, 40};
constexpr int kFrames = int(std::size(kNominalMs));

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000 + double(now.tv_nsec) / 1e6;
}

double median(QList<double> values) {
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// The distance between the lower and the upper quartile.
double Spread(QList<double> values) {
    if (values.size() < 4)
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return values[(3 * n) / 4] - values[n / 4];
}

/// Calls back at every paint of the window it watches.
class PaintClock final : public QObject {
public:
    explicit PaintClock(std::function<void()> onPaint)
        : m_onPaint(std::move(onPaint)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_onPaint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

QStringList runChild(const QStringList& args, const QByteArray& proxy, double* startedAt = nullptr) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("http_proxy"), QString::fromLatin1(proxy));
    environment.remove(QStringLiteral("no_proxy"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (startedAt)
        *startedAt = monotonicMs();
    child.start(QCoreApplication::applicationFilePath(), args);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0) {
        std::fprintf(stderr, "child %s failed\n", qPrintable(args.join(' ')));
        std::exit(1);
    }
    return QString::fromLatin1(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
}

struct Side {
    QList<double> firstPaint;
    QList<double> animation;  ///< From the animation's start to its last frame on screen.
    QList<double> worstFrame; ///< The largest delay of one frame beyond its pause.
};

int report(int runs) {
    // A server that never answers: it listens, so the system takes the connection, and never reads.
    QTcpServer silent;
    if (!silent.listen(QHostAddress::LocalHost))
        return 1;
    // No network: a port where nothing listens refuses at once.
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost))
        return 1;
    const QByteArray noNetwork = "http://127.0.0.1:" + QByteArray::number(closed.serverPort());
    closed.close();
    const QByteArray hanging = "http://127.0.0.1:" + QByteArray::number(silent.serverPort());

    Side quiet, offline;
    int requests = 0;
    for (int i = 0; i < runs; ++i) {
        for (Side* side : {&quiet, &offline}) {
            const QByteArray proxy = side == &quiet ? hanging : noNetwork;
            double started = 0;
            side->firstPaint << runChild({"first-paint"}, proxy, &started).value(0).toDouble() - started;
            const QStringList frames = runChild({"animate"}, proxy);
            if (frames.size() != kFrames + 1) {
                std::fprintf(stderr, "the animation painted %lld frames\n", frames.size() - 1LL);
                return 1;
            }
            double worst = 0;
            for (int f = 0; f < kFrames; ++f)
                worst = std::max(worst, frames[f + 1].toDouble() - frames[f].toDouble() - kNominalMs[f]);
            side->animation << frames.last().toDouble() - frames.first().toDouble();
            side->worstFrame << worst;
        }
        while (silent.waitForNewConnection(0) && silent.hasPendingConnections()) {
            delete silent.nextPendingConnection();
            ++requests;
        }
    }
    std::printf("requests the silent server took: %d of %d animations\n", requests, runs);
    const auto line = [](const char* what, const QList<double>& q, const QList<double>& o) {
        std::printf("%s: hanging request %.1f ms, no network %.1f ms, ratio %.2f\n", what, median(q),
                    median(o), median(o) > 0 ? median(q) / median(o) : 0.0);
    };
    line("first paint", quiet.firstPaint, offline.firstPaint);
    line("car animation, start to last frame (nominal 480 ms)", quiet.animation, offline.animation);
    std::printf("worst frame beyond its pause: hanging request %.1f ms, no network %.1f ms\n",
                median(quiet.worstFrame), median(offline.worstFrame));
    // No difference beyond noise: the medians of the two sides lie within the spread of the side with no
    // network between its quartiles (at least 1 % of its median, for a side that hardly varies).
    const auto withinNoise = [](const char* measure, const QList<double>& q, const QList<double>& o) {
        const double ratio = median(q) / median(o);
        const double noise = std::max(Spread(o), 0.01 * median(o)) / median(o);
        char goal[48];
        std::snprintf(goal, sizeof goal, "1 +- %.2f x", noise);
        PrintResult(measure, Figure(ratio, 2, " x"), goal, std::abs(ratio - 1) <= noise);
    };
    withinNoise("update check: first paint while a request hangs, against no network", quiet.firstPaint,
                offline.firstPaint);
    withinNoise("update check: car animation while a request hangs, against no network", quiet.animation,
                offline.animation);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && QLatin1String(argv[1]) == QLatin1String("report")) {
        QCoreApplication core(argc, argv);
        return report(argc >= 3 ? std::atoi(argv[2]) : 15);
    }
    if (argc < 2)
        return 2;
    const QString mode = QString::fromLatin1(argv[1]);
    // The menu finds its transfer program beside itself; this benchmark lives elsewhere.
    HttpTransfer::SetHelperProgram(HTTP_HELPER);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    FontDatabaseWarmUp fonts;
    fonts.FillDatabase(TARFrm::TipFont());
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    Session session;
    session.Settle().publicationYears = QStringLiteral("2019-2020");
    session.Settle().installedVersion = QStringLiteral("18.1.4");

    TARFrm form(session);
    if (mode == QLatin1String("first-paint")) {
        PaintClock clock([] {
            static bool reported = false;
            if (reported)
                return;
            reported = true;
            QTimer::singleShot(0, [] {
                // The paint ends when the display server has the pixels: a round trip waits for them.
                (void)QCursor::pos();
                std::printf("%.3f\n", monotonicMs());
                QCoreApplication::quit();
            });
        });
        form.installEventFilter(&clock);
        form.show();
        return application.exec();
    }
    if (mode != QLatin1String("animate"))
        return 2;

    // The deferred start plays the cars and then starts the update check; this slot runs after it.
    bool deferredStartDone = false;
    QObject::connect(&form.TimerInit, &QTimer::timeout, &form, [&] { deferredStartDone = true; });
    form.show();
    while (!deferredStartDone)
        TARFrm::DelayWithMessages(5);
    QList<double> paints;
    PaintClock clock([&paints] { paints << monotonicMs(); });
    const double start = monotonicMs();
    form.installEventFilter(&clock);
    form.AnimateCars();
    // The last frame's paint may still be queued.
    TARFrm::DelayWithMessages(50);
    form.removeEventFilter(&clock);
    // A paint the deferred start left queued comes first; the animation's own paints are the last ones.
    if (paints.size() > kFrames)
        paints = paints.mid(paints.size() - kFrames);
    std::printf("%.3f", start);
    for (double paint : paints)
        std::printf(" %.3f", paint);
    std::printf("\n");
    return 0;
}
