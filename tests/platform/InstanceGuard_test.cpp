/*
 * Checks that one InstanceGuard at a time can hold the lock of a caption, both between processes
 * and inside one. Rival processes are GUARD_HOLDER programs that print "held" or "busy" as their
 * verdict; a winner is expected to keep the lock until it is killed. init makes a new ScopedXdg
 * for each test row, and its path holds the runtime folder in which guards and holders alike find
 * the lock.
 */
#include "common/ScopedXdg.h"
#include "platform/InstanceGuard.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCaption = QStringLiteral("VavuRav_IRE");

/// Starts a holder process; the caller reads its verdict with `verdict`.
std::unique_ptr<QProcess> startHolder() {
    auto process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral(GUARD_HOLDER));
    process->setArguments({kCaption});
    process->start();
    return process;
}

// The texts for a failure equal neither "held" nor "busy", so a comparison fails and shows what
// went wrong.
QByteArray verdict(QProcess& process) {
    if (!process.waitForStarted(10000))
        return "not started";
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(10000))
            return "no answer";
    }
    return process.readLine().trimmed();
}

void stopHolder(QProcess& process) {
    process.kill();
    process.waitForFinished(10000);
}

} // namespace

class InstanceGuardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void secondProcessIsTurnedAwayUntilTheFirstDies();
    void simultaneousStartsLetOnlyOneThrough();
    void releaseAndDestructionFreeTheLock();
    void programsStartedByTheHolderDoNotKeepTheLock();
    void lockLivesInTheRuntimeFolder();
    void unsafeFolderIsRefused_data();
    void unsafeFolderIsRefused();

private:
    std::unique_ptr<ScopedXdg> m_xdg;
};

void InstanceGuardTest::init() {
    m_xdg = std::make_unique<ScopedXdg>();
}

void InstanceGuardTest::cleanup() {
    m_xdg.reset();
}

void InstanceGuardTest::secondProcessIsTurnedAwayUntilTheFirstDies() {
    auto first = startHolder();
    QCOMPARE(verdict(*first), QByteArray("held"));

    auto second = startHolder();
    QCOMPARE(verdict(*second), QByteArray("busy"));
    QVERIFY(second->waitForFinished(10000));
    InstanceGuard mine(kCaption);
    QVERIFY(!mine.acquire());
    QVERIFY(!mine.held());

    // However the first one ends, the kernel drops its lock.
    ::kill(static_cast<pid_t>(first->processId()), SIGKILL);
    // Sending the signal does not wait for the death; until the process has ended the lock is
    // still taken.
    QVERIFY(first->waitForFinished(10000));
    QVERIFY(mine.acquire());
    QVERIFY(mine.held());

    auto third = startHolder();
    QCOMPARE(verdict(*third), QByteArray("busy"));
}

void InstanceGuardTest::simultaneousStartsLetOnlyOneThrough() {
    std::vector<std::unique_ptr<QProcess>> holders;
    // None is waited for in between, so that the six run into one another at the start.
    for (int i = 0; i < 6; ++i)
        holders.push_back(startHolder());
    int held = 0;
    int busy = 0;
    for (auto& holder : holders) {
        const QByteArray answer = verdict(*holder);
        // A comparison adds 1 or 0; a failure text counts for neither and shows as a sum below 6.
        held += answer == "held";
        busy += answer == "busy";
    }
    QCOMPARE(held, 1);
    QCOMPARE(busy, 5);
    for (auto& holder : holders)
        stopHolder(*holder);
}

void InstanceGuardTest::releaseAndDestructionFreeTheLock() {
    InstanceGuard first(kCaption);
    QVERIFY(first.acquire());
    QVERIFY(first.acquire());
    {
        // Guards in one process shut each other out too, which a lock owned by the process as a
        // whole would not do.
        InstanceGuard second(kCaption);
        QVERIFY(!second.acquire());
        first.release();
        QVERIFY(!first.held());
        QVERIFY(second.acquire());
        QVERIFY(!first.acquire());
    }
    // second has left its scope while holding the lock, so only its destructor can have freed it.
    QVERIFY(first.acquire());
    // Another caption is another lock.
    InstanceGuard other(QStringLiteral("Other"));
    QVERIFY(other.acquire());
}

void InstanceGuardTest::programsStartedByTheHolderDoNotKeepTheLock() {
    InstanceGuard guard(kCaption);
    QVERIFY(guard.acquire());
    // The child starts while the lock is held. If it inherited the lock's open descriptor, the
    // lock could live on in it after the release below.
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(child.waitForStarted(10000));
    guard.release();

    InstanceGuard next(kCaption);
    QVERIFY(next.acquire());
    stopHolder(child);
}

void InstanceGuardTest::lockLivesInTheRuntimeFolder() {
    QCOMPARE(InstanceGuard::lockPath(kCaption), m_xdg->path() + QStringLiteral("/runtime/VavuRav_IRE.lock"));
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = InstanceGuard::lockPath(kCaption);
    // Put back before the comparison, which leaves the test on failure.
    qputenv("XDG_RUNTIME_DIR", runtime);
    QCOMPARE(fallback, QStringLiteral("/tmp/tavimor-%1/VavuRav_IRE.lock").arg(::geteuid()));
    // A caption can never name a file outside the folder.
    QCOMPARE(InstanceGuard::lockPath(QStringLiteral("../x")),
             m_xdg->path() + QStringLiteral("/runtime/.._x.lock"));
}

void InstanceGuardTest::unsafeFolderIsRefused_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("writable by others") << "mode";
    QTest::newRow("owned by another user") << "owner";
    // The link leads to the good runtime folder, so the link itself has to be noticed, not what it
    // points at.
    QTest::newRow("a link to a folder") << "link";
    QTest::newRow("a file") << "file";
}

void InstanceGuardTest::unsafeFolderIsRefused() {
    QFETCH(QString, how);
    const QString folder = m_xdg->path() + QStringLiteral("/unsafe");
    const QByteArray name = QFile::encodeName(folder);
    if (how == QLatin1String("mode")) {
        QVERIFY(QDir().mkdir(folder));
        // The mode of a new folder is cut down by the process's mask, so chmod sets it exactly.
        QVERIFY(::chmod(name.constData(), 0777) == 0);
    } else if (how == QLatin1String("owner")) {
        if (::geteuid() != 0)
            QSKIP("Only the superuser can give a folder to another user.");
        QVERIFY(QDir().mkdir(folder));
        // Private in its mode, so that the foreign owner is the only reason to refuse it.
        QVERIFY(::chmod(name.constData(), 0700) == 0);
        QVERIFY(::chown(name.constData(), 65534, 65534) == 0);
    } else if (how == QLatin1String("link")) {
        QVERIFY(QFile::link(m_xdg->path() + QStringLiteral("/runtime"), folder));
    } else {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    qputenv("XDG_RUNTIME_DIR", name);

    InstanceGuard guard(kCaption);
    QCOMPARE(guard.tryAcquire(), InstanceGuard::Result::Unavailable);
    QVERIFY(!guard.held());
    // For the link this looks into the runtime folder behind it: nothing may have been made there
    // either.
    QVERIFY(!QFile::exists(folder + QStringLiteral("/VavuRav_IRE.lock")));
}

QTEST_GUILESS_MAIN(InstanceGuardTest)
#include "InstanceGuard_test.moc"
