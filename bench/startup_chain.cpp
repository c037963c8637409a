// How much the start-up checks add to a start, and what a large settings hive costs it. Each round starts
// this program as a child four times: once creating only the QApplication; twice creating it and running
// the start-up chain without its pause followed by the two settings reads a start makes after the chain
// (the category for the shadow window, the language for the main window), once with the small hive a
// start leaves behind and once with a valid hive of 3.9 MB; and once creating the QApplication and reading
// and parsing the large hive a single time, the baseline for the hive's cost. The medians, their
// differences and ratios, and the times measured inside the children are printed. A start that reads the
// hive once shows the large hive's extra time inside the child close to one parse; a start that read it
// for every question would show about seven. Target: the chain adds under 3 ms with the small hive.
#include "platform/Registry.h"
#include "platform/RegistryHive.h"
#include "platform/RegistryHiveFormat.h"
#include "session/HiddenNames.h"
#include "session/Session.h"
#include "startup/ProductData.h"
#include "startup/StartupChain.h"
#include "startup/StartupHost.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "BenchResult.h"
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int DefaultRounds = 40;
constexpr double TargetMs = 3.0;
constexpr qint64 LargeHiveBytes = 3900 * 1000;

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

// A byte setting read the way the start reads it: open the settings key, query the value.
bool ReadSetting(const QString& name) {
    const auto key = RegKey::open(RootKey::CurrentUser, HiddenNames::settingsKeyPath(), Access::Read);
    return key && key->query(name).has_value();
}

// One read of the file and one parse of its text, as a start without a copy of the hive makes it. The
// hive is freed after the clock stops, as a start keeps it.
int RunParseChild(int argc, char** argv, const QString& hivePath) {
    QApplication application(argc, argv);
    QElapsedTimer timer;
    timer.start();
    QFile file(hivePath);
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    const std::optional<RegistryHive> hive = RegistryHiveFormat::parse(file.readAll(), RootKey::CurrentUser);
    const qint64 ns = timer.nsecsElapsed();
    if (!hive)
        return 3;
    std::printf("%lld 0\n", static_cast<long long>(ns));
    return 0;
}

// Prints the nanoseconds the chain and the two reads took, and the child's peak memory in KiB.
int RunChild(int argc, char** argv, bool withChain, const QString& programPath) {
    QApplication application(argc, argv);
    if (!withChain)
        return 0;
    BenchHost host;
    Session session;
    StartupChain chain(host, session);
    QElapsedTimer timer;
    timer.start();
    const StartupOutcome outcome = chain.run({}, programPath);
    const bool category = ReadSetting(HiddenNames::categoryValue());
    const bool language = ReadSetting(HiddenNames::languageValue());
    const qint64 ns = timer.nsecsElapsed();
    if (outcome != StartupOutcome::Run || host.refused || !category || !language)
        return 3;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%lld %ld\n", static_cast<long long>(ns), usage.ru_maxrss);
    return 0;
}

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct ChildRun {
    double wallMs = -1;
    double insideMs = 0;
    double peakMb = 0;
};

// Starts the child with its settings in `configHome`; a negative wall time when it failed.
ChildRun TimeChild(const QString& mode, const QString& programPath, const QString& configHome) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    child.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), {mode, programPath});
    ChildRun run;
    if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return run;
    run.wallMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const QStringList printed = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
    if (printed.size() == 2) {
        run.insideMs = printed.at(0).toDouble() / 1e6;
        run.peakMb = printed.at(1).toDouble() / 1024;
    }
    return run;
}

// The settings a start leaves, plus as many other keys as fill `bytes`: what a hive that other programs
// (or a user's own tests) filled looks like. Values of every type the store writes.
QByteArray SettingsHive(qint64 bytes) {
    RegistryHive hive;
    hive.setValue(HiddenNames::settingsKeyPath(), HiddenNames::languageValue(), RegValue::dword(0));
    hive.setValue(HiddenNames::settingsKeyPath(), HiddenNames::categoryValue(), RegValue::dword(1));
    RegValue blob;
    blob.type = RegType::Binary;
    for (int i = 0; i < 48; ++i)
        blob.data.append(static_cast<char>(i * 37));
    QByteArray text = RegistryHiveFormat::write(hive, RootKey::CurrentUser);
    for (int i = 1; text.size() < bytes; ++i) {
        const QString key =
            QStringLiteral("Software\\Velquor\\Cache\\Entry%1").arg(i, 6, 10, QLatin1Char('0'));
        hive.setValue(key, QStringLiteral("Name"),
                      RegValue::sz(QStringLiteral("Сэрвіснае меню, запіс %1").arg(i)));
        hive.setValue(key, QStringLiteral("Size"), RegValue::dword(static_cast<uint32_t>(i * 7919)));
        hive.setValue(key, QStringLiteral("Data"), blob);
        hive.setValue(
            key, QStringLiteral("Paths"),
            RegValue::multiSz({QStringLiteral("C:\\Dravelon\\%1").arg(i), QStringLiteral("QUELM32.EXE")}));
        // Writing the whole text costs as much as the entries: look at the size now and then, more
        // often near the end.
        if (i % (text.size() < bytes * 9 / 10 ? 1000 : 10) == 0)
            text = RegistryHiveFormat::write(hive, RootKey::CurrentUser);
    }
    return text;
}

bool WriteHive(const QString& configHome, const QByteArray& text) {
    QDir().mkpath(configHome + QStringLiteral("/tavimor"));
    QFile file(configHome + QStringLiteral("/tavimor/user.reg"));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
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
    for (const char* sub : {"program", "small", "large", "xdg", "runtime"})
        root.mkpath(QLatin1String(sub));
    QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
    const QString small = root.filePath("small");
    const QString large = root.filePath("large");
    const QByteArray largeText = SettingsHive(LargeHiveBytes);
    if (!WriteHive(small, SettingsHive(0)) || !WriteHive(large, largeText)) {
        out << "cannot write the settings hives\n";
        return 1;
    }

    QList<double> bare;
    QList<double> smallWall, smallInside, smallPeak;
    QList<double> largeWall, largeInside, largePeak;
    QList<double> parses;
    const QString largeHive = large + QStringLiteral("/tavimor/user.reg");
    // One start of each first, so all measure with the libraries and the hives in the page cache.
    TimeChild("--bare", program, small);
    TimeChild("--chain", program, small);
    TimeChild("--chain", program, large);
    for (int i = 0; i < rounds; ++i) {
        const ChildRun b = TimeChild("--bare", program, small);
        const ChildRun s = TimeChild("--chain", program, small);
        const ChildRun l = TimeChild("--chain", program, large);
        const ChildRun p = TimeChild("--parse", largeHive, large);
        if (b.wallMs < 0 || s.wallMs < 0 || l.wallMs < 0 || p.wallMs < 0) {
            out << "a child failed in round " << i + 1 << "\n";
            return 1;
        }
        bare.append(b.wallMs);
        smallWall.append(s.wallMs);
        smallInside.append(s.insideMs);
        smallPeak.append(s.peakMb);
        largeWall.append(l.wallMs);
        largeInside.append(l.insideMs);
        largePeak.append(l.peakMb);
        parses.append(p.insideMs);
    }

    const double bareMs = Median(bare);
    const double smallMs = Median(smallWall);
    const double largeMs = Median(largeWall);
    const double smallInsideMs = Median(smallInside);
    const double largeInsideMs = Median(largeInside);
    const double parseMs = Median(parses);
    const double extraMs = largeInsideMs - smallInsideMs;
    out << "platform: " << qgetenv("QT_QPA_PLATFORM") << ", rounds: " << rounds
        << ", large hive: " << largeText.size() << " bytes\n";
    out << QStringLiteral("bare QApplication start (median):              %1 ms\n").arg(bareMs, 0, 'f', 2);
    out << QStringLiteral("QApplication and start-up, small hive:         %1 ms (ratio %2 to bare)\n")
               .arg(smallMs, 0, 'f', 2)
               .arg(smallMs / bareMs, 0, 'f', 3);
    out << QStringLiteral("QApplication and start-up, 3.9 MB hive:        %1 ms (ratio %2 to bare)\n")
               .arg(largeMs, 0, 'f', 2)
               .arg(largeMs / bareMs, 0, 'f', 3);
    out << QStringLiteral("chain and reads inside the child, small hive:  %1 ms, peak %2 MB\n")
               .arg(smallInsideMs, 0, 'f', 3)
               .arg(Median(smallPeak), 0, 'f', 1);
    out << QStringLiteral("chain and reads inside the child, 3.9 MB hive: %1 ms, peak %2 MB\n")
               .arg(largeInsideMs, 0, 'f', 3)
               .arg(Median(largePeak), 0, 'f', 1);
    out << QStringLiteral("one read and parse of the 3.9 MB hive (child): %1 ms\n").arg(parseMs, 0, 'f', 3);
    out << QStringLiteral("the large hive's extra time inside the child:  %1 ms = %2 parses\n")
               .arg(extraMs, 0, 'f', 3)
               .arg(extraMs / parseMs, 0, 'f', 2);
    out << QStringLiteral("target, the chain adds under %1 ms:             %2\n")
               .arg(TargetMs, 0, 'f', 0)
               .arg(smallInsideMs < TargetMs ? "met" : "NOT met");
    out.flush();
    PrintResult("start-up: the chain with a small hive", Figure(smallInsideMs, 2, " ms"), "< 3 ms",
                smallInsideMs < TargetMs);
    // A large hive costs what reading it costs, about one parse, and nothing more.
    PrintResult("start-up: a 3.9 MB hive's extra time against one parse of it",
                Figure(extraMs / parseMs, 2, " x"), "<= 1.2 x", extraMs / parseMs <= 1.2);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--bare") == 0)
        return RunChild(argc, argv, false, QString());
    if (argc == 3 && qstrcmp(argv[1], "--chain") == 0)
        return RunChild(argc, argv, true, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], "--parse") == 0)
        return RunParseChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    return RunParent(argc, argv);
}
