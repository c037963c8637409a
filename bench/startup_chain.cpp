// How much the start-up checks add to a start. Each round starts this program twice as a child: once
// creating only the QApplication, once creating it and running the start-up chain without its pause,
// as the menu does before its first window. The medians of both, their difference and ratio, and the
// chain's own time measured inside the child are printed. Target: the chain adds under 3 ms.
#include "startup/ProductData.h"
#include "startup/StartupChain.h"
#include "startup/StartupHost.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int DefaultRounds = 40;
constexpr double TargetMs = 3.0;

// The chain's outside world without the pause and without any box: a box here would spoil the timing,
// so one is reported as a failed round instead.
class BenchHost final : public StartupHost {
public:
    void pause(int) override {}
    int currentYear() const override { return QDate::currentDate().year(); }
    bool desktopShowsShadow() const override { return true; }
    void codePageMessage(const QString&, const QString&) override { refused = true; }
    void missingFileMessage(const QString&, const QString&) override { refused = true; }
    void dateMessage(const QString&, const QString&) override { refused = true; }

    bool refused = false;
};

int RunChild(int argc, char** argv, bool withChain, const QString& programPath) {
    QApplication application(argc, argv);
    if (!withChain)
        return 0;
    BenchHost host;
    StartupChain chain(host);
    QElapsedTimer timer;
    timer.start();
    const StartupOutcome outcome = chain.run({}, programPath);
    const qint64 ns = timer.nsecsElapsed();
    if (outcome != StartupOutcome::Run || host.refused)
        return 3;
    std::printf("%lld\n", static_cast<long long>(ns));
    return 0;
}

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Starts the child and returns its wall time in milliseconds, or a negative number when it failed.
double TimeChild(const QString& mode, const QString& programPath, QString* printed) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode, programPath});
    if (!child.waitForFinished(30000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return -1;
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (printed)
        *printed = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
    return ms;
}

int RunParent(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : DefaultRounds;

    // A program folder with its product data, and settings that belong to this run only.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QDir root(dir.path());
    for (const char* sub : {"program", "config", "xdg", "runtime"})
        root.mkpath(QLatin1String(sub));
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_CONFIG_HOME", root.filePath("config").toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", root.filePath("xdg").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", root.filePath("runtime").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    const QString program = root.filePath("program/tavimor");
    QFile(program).open(QIODevice::WriteOnly);
    QString error;
    if (!ProductData::write(root.filePath("program"), {"18.1.4", "2019-2020", "Dravelon", "PDD-BY"},
                            &error)) {
        out << "cannot write the product data: " << error << "\n";
        return 1;
    }

    QList<double> bare;
    QList<double> chained;
    QList<double> inside;
    // One start of each first, so both measure with the libraries already in the page cache.
    TimeChild("--bare", program, nullptr);
    TimeChild("--chain", program, nullptr);
    for (int i = 0; i < rounds; ++i) {
        QString printed;
        const double b = TimeChild("--bare", program, nullptr);
        const double c = TimeChild("--chain", program, &printed);
        if (b < 0 || c < 0) {
            out << "a child failed in round " << i + 1 << "\n";
            return 1;
        }
        bare.append(b);
        chained.append(c);
        inside.append(printed.toDouble() / 1e6);
    }

    const double bareMs = Median(bare);
    const double chainMs = Median(chained);
    const double insideMs = Median(inside);
    out << "platform: " << qgetenv("QT_QPA_PLATFORM") << ", rounds: " << rounds << "\n";
    out << QStringLiteral("bare QApplication start (median):      %1 ms\n").arg(bareMs, 0, 'f', 2);
    out << QStringLiteral("QApplication and start-up chain:       %1 ms\n").arg(chainMs, 0, 'f', 2);
    out << QStringLiteral("difference:                            %1 ms (ratio %2)\n")
               .arg(chainMs - bareMs, 0, 'f', 2)
               .arg(chainMs / bareMs, 0, 'f', 3);
    out << QStringLiteral("chain measured inside the child:       %1 ms\n").arg(insideMs, 0, 'f', 3);
    out << QStringLiteral("target, the chain adds under %1 ms:     %2\n")
               .arg(TargetMs, 0, 'f', 0)
               .arg(insideMs < TargetMs ? "met" : "NOT met");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--bare") == 0)
        return RunChild(argc, argv, false, QString());
    if (argc == 3 && qstrcmp(argv[1], "--chain") == 0)
        return RunChild(argc, argv, true, QString::fromLocal8Bit(argv[2]));
    return RunParent(argc, argv);
}
