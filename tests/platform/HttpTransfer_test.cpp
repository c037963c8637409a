/*
 * Exercises HttpTransfer::Get with a separate program doing the transfer, mostly a shell script
 * put in its place whose output, report and exit status play out one ending. GetThrough sets the
 * program's path, which stays set for later calls; cleanup clears it after each test row and
 * checks that no child process is left. Two tests run the real helper against HttpTestServer: one
 * starts it directly to see its raw streams, the other abandons a transfer half way. The server
 * answers only while the test thread's event loop runs.
 */
#include "common/HttpTestServer.h"
#include "platform/HttpHelper.h"
#include "platform/HttpTransfer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

/// The processes whose parent is this one: a transfer program left behind shows here.
QList<int> Children() {
    // An ended child that nobody has waited for keeps its entry in /proc, so it counts here too:
    // an empty list means that each child was both ended and collected.
    QList<int> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numbered = false;
        const int pid = entry.toInt(&numbered);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!numbered || !stat.open(QIODevice::ReadOnly))
            continue;
        // "PID (NAME) STATE PPID ...": the name may hold spaces and parentheses; the last ')' ends it.
        const QByteArray line = stat.readAll();
        // For "12 (a b) S 7 ..." the text after the last parenthesis and its blank is "S 7 ...",
        // so field 0 is the state and field 1 the parent, 7.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toInt() == int(::getpid()))
            children.append(pid);
    }
    return children;
}

/// A stand-in for the transfer program: a shell script named `name` in `dir`.
QByteArray StandIn(const QTemporaryDir& dir, const QString& name, const QByteArray& script,
                   bool executable = true) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + script) < 0)
        return {};
    // Closing writes out what is buffered, and Linux refuses to run a file that is still open for
    // writing.
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFile::encodeName(path);
}

HttpAnswer GetThrough(const QByteArray& program, const QByteArray& url,
                      const HttpTransfer::Limits& limits = {}) {
    HttpTransfer::SetHelperProgram(program);
    return HttpTransfer::Get(
        url, [] { return false; }, limits);
}

} // namespace

class HttpTransferTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void programThatCannotDoItsWorkGivesAnErrorAtOnce_data();
    void programThatCannotDoItsWorkGivesAnErrorAtOnce();
    void programsReportIsRead_data();
    void programsReportIsRead();
    void programSendingMoreThanTheLargestBodyIsStopped();
    void programWritesTheBodyOfAWholeTransferOnly_data();
    void programWritesTheBodyOfAWholeTransferOnly();
    void programOutstayingTheLimitsIsStopped_data();
    void programOutstayingTheLimitsIsStopped();
    void abandonedTransferLeavesNoProgramBehind();

private:
    QTemporaryDir m_dir;
};

void HttpTransferTest::init() {
    // libcurl takes proxies from these variables; one set on the machine could send requests for
    // the local test server elsewhere.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
    QVERIFY(m_dir.isValid());
}

void HttpTransferTest::cleanup() {
    // Cleared before the comparison, which returns from here at once when it fails.
    HttpTransfer::SetHelperProgram({});
    QCOMPARE(Children(), QList<int>());
}

void HttpTransferTest::programThatCannotDoItsWorkGivesAnErrorAtOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("script");

    // This row and the next need to run before any row that makes an executable tavimor-http in
    // the shared folder: here the file must not exist, and there it must lack the executable bit.
    QTest::newRow("no such program") << "missing" << QByteArray();
    QTest::newRow("not executable") << "plain" << QByteArray("printf '@\\r\\n'\n");
    QTest::newRow("a folder") << "folder" << QByteArray();
    // Output of a program that ends in a way of its own is no answer, whatever it looks like.
    QTest::newRow("ends with a status of its own") << "script" << QByteArray("printf '@\\r\\n'\nexit 1\n");
    QTest::newRow("ends without running the transfer")
        << "script" << QByteArray("printf '@\\r\\n'\nprintf 'usage\\n' >&2\nexit 2\n");
    QTest::newRow("killed by a signal") << "script" << QByteArray("printf '@\\r\\n'\nkill -9 $$\n");
    // Status 3 is also how a reported failure ends in programsReportIsRead; without a readable
    // report on standard error it must still give an error and a code other than 0.
    QTest::newRow("ends early without saying why") << "script" << QByteArray("exit 3\n");
    QTest::newRow("says why in no known form")
        << "script" << QByteArray("printf 'connection refused\\n' >&2\nexit 3\n");
}

void HttpTransferTest::programThatCannotDoItsWorkGivesAnErrorAtOnce() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, script);

    QByteArray program;
    if (kind == "missing")
        program = QFile::encodeName(m_dir.filePath(QStringLiteral("tavimor-http")));
    else if (kind == "folder")
        program = QFile::encodeName(m_dir.path());
    else
        program = StandIn(m_dir, QStringLiteral("tavimor-http"), script, kind != "plain");
    QVERIFY(!program.isEmpty());

    QElapsedTimer clock;
    clock.start();
    const HttpAnswer answer = GetThrough(program, "http://127.0.0.1:9/upd-news/v18.txt");
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!answer.error.isEmpty());
    QVERIFY(answer.errorCode != 0);
    QVERIFY(!answer.tooLarge);
    QVERIFY(!answer.timedOut);
    QCOMPARE(answer.body, QByteArray());
    qInfo("%s", qPrintable(answer.error));
}

void HttpTransferTest::programsReportIsRead_data() {
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("tooLarge");
    QTest::addColumn<bool>("timedOut");

    // Text on standard error ahead of the report: the report is the last line, so this must
    // neither end up in the error nor hide it.
    const QByteArray noise = "printf 'a warning\\n' >&2\n";
    // The body is given with its length, 9, because it holds a zero byte at which a plain string
    // would end. Its last line has the form of a report but stays body, as it comes on standard
    // output.
    QTest::newRow("ended normally") << QByteArray("printf '@\\000\\r\\n28 x\\n'\n" + noise + "exit 0\n")
                                    << QByteArray("@\0\r\n28 x\n", 9) << QString() << 0 << false << false;
    // Output that a program ending in failure left behind is no body, however whole it looks.
    QTest::newRow("ended early, output left behind")
        << QByteArray("printf '@\\r\\n'\n" + noise +
                      "printf '56 Failure when receiving data\\n' >&2\nexit 3\n")
        << QByteArray() << "Failure when receiving data" << 56 << false << false;
    // The exit status tells the kind of ending: 3 goes with neither flag, 4 with tooLarge and 5
    // with timedOut, while the number and the text come from the report.
    QTest::newRow("too large, output left behind")
        << QByteArray("printf 'xxx'\nprintf '23 Failed writing received data\\n' >&2\nexit 4\n")
        << QByteArray() << "Failed writing received data" << 23 << true << false;
    QTest::newRow("timed out, output left behind")
        << QByteArray("printf '@\\r\\n'\n" + noise + "printf '28 Timeout was reached\\n' >&2\nexit 5\n")
        << QByteArray() << "Timeout was reached" << 28 << false << true;
}

void HttpTransferTest::programsReportIsRead() {
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    QFETCH(int, code);
    QFETCH(bool, tooLarge);
    QFETCH(bool, timedOut);

    const QByteArray program = StandIn(m_dir, QStringLiteral("tavimor-http"), script);
    QVERIFY(!program.isEmpty());
    const HttpAnswer answer = GetThrough(program, "http://127.0.0.1:9/upd-news/v18.txt");
    QCOMPARE(answer.body, body);
    QCOMPARE(answer.error, error);
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.tooLarge, tooLarge);
    QCOMPARE(answer.timedOut, timedOut);
}

void HttpTransferTest::programSendingMoreThanTheLargestBodyIsStopped() {
    const QString pidFile = m_dir.filePath(QStringLiteral("pid"));
    // The script records its process number, sends 3000000 bytes and then stays. exec lets sleep
    // take over the shell's process, so the recorded number is still the right one and stopping it
    // stops the sleep as well.
    const QByteArray program =
        StandIn(m_dir, QStringLiteral("tavimor-http"),
                "echo $$ > '" + QFile::encodeName(pidFile) + "'\nhead -c 3000000 /dev/zero\nexec sleep 60\n");
    QVERIFY(!program.isEmpty());

    QElapsedTimer clock;
    clock.start();
    const HttpAnswer answer = GetThrough(program, "http://127.0.0.1:9/upd-news/v18.txt");
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(answer.tooLarge);
    QCOMPARE(answer.body, QByteArray());
    QFile file(pidFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(file.readAll().trimmed().toInt());
    QVERIFY(pid > 0);
    // Signal 0 only asks whether the process exists. An ended child that was not collected would
    // still be found, so ESRCH shows that the program was stopped and waited for.
    QCOMPARE(::kill(pid, 0), -1);
    QCOMPARE(errno, ESRCH);
}

void HttpTransferTest::programWritesTheBodyOfAWholeTransferOnly_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QByteArray>("body"); // empty: the transfer fails

    // 47 bytes in all: the chunk size below is therefore 2f, and the row with a false length
    // promises 57.
    const QByteArray notice = "@\r\n18.1.9\r\n\r\n\r\nfree line\r\n===\r\nA new version.\r\n";
    // The last chunk is left off here so that each row can choose the ending: a proper one, a
    // broken size line or none.
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                               QByteArray::number(notice.size(), 16) + "\r\n" + notice + "\r\n";
    QTest::newRow("a whole answer") << HttpTestServer::Response(notice) << notice;
    QTest::newRow("a whole chunked answer") << chunked + "0\r\n\r\n" << notice;
    // The whole notice came each time, and then the transfer failed.
    QTest::newRow("shorter than its length")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(notice.size() + 10) +
                      "\r\n\r\n" + notice)
        << QByteArray();
    QTest::newRow("a chunk size line that is no number") << chunked + "zz\r\nmore\r\n0\r\n\r\n"
                                                         << QByteArray();
    QTest::newRow("chunks ended before the last one") << chunked << QByteArray();
}

void HttpTransferTest::programWritesTheBodyOfAWholeTransferOnly() {
    QFETCH(QByteArray, response);
    QFETCH(QByteArray, body);

    HttpTestServer server;
    server.answer(response);
    QProcess program;
    program.start(QString::fromLocal8Bit(HTTP_HELPER),
                  {QString::fromLatin1(server.url()), "30", "16", "30", "120"});
    QVERIFY(program.waitForStarted());
    // The server answers from this thread's event loop, which the wait keeps running.
    QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 15000);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QByteArray output = program.readAllStandardOutput();
    const QByteArray report = program.readAllStandardError().trimmed();
    qInfo("exit %d, report '%s'", program.exitCode(), report.constData());
    // On failure the expected output is empty although the server sent all of the notice: the
    // program may write nothing until the transfer is known to be whole.
    QCOMPARE(output, body);
    if (!body.isEmpty()) {
        QCOMPARE(program.exitCode(), int(HttpHelper::Done));
        return;
    }
    QCOMPARE(program.exitCode(), int(HttpHelper::Failed));
    // "CODE TEXT", libcurl's number not 0.
    const QByteArray line = report.mid(report.lastIndexOf('\n') + 1);
    bool numbered = false;
    QVERIFY2(line.left(line.indexOf(' ')).toInt(&numbered) != 0 && numbered, line.constData());
}

void HttpTransferTest::programOutstayingTheLimitsIsStopped_data() {
    QTest::addColumn<QByteArray>("script");

    QTest::newRow("says nothing") << QByteArray("exec sleep 60\n");
    // A closed output looks like the end to a reader of the pipes while the process lives on, so
    // waiting for its exit needs a limit as well.
    QTest::newRow("closes its output and lingers") << QByteArray("exec >&- 2>&-\nexec sleep 60\n");
}

void HttpTransferTest::programOutstayingTheLimitsIsStopped() {
    QFETCH(QByteArray, script);

    // The program keeps the limits itself; one that does not is not waited for much longer.
    HttpTransfer::Limits limits;
    // The script sleeps for 60 seconds; the 15 allowed below leave room for the extra wait and a
    // busy machine, yet stay well short of the script's own end.
    limits.totalSeconds = 1;
    const QByteArray program = StandIn(m_dir, QStringLiteral("tavimor-http"), script);
    QVERIFY(!program.isEmpty());
    QElapsedTimer clock;
    clock.start();
    const HttpAnswer answer = GetThrough(program, "http://127.0.0.1:9/upd-news/v18.txt", limits);
    qInfo("stopped after %lld ms", clock.elapsed());
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(answer.timedOut);
    QVERIFY(!answer.error.isEmpty());
}

void HttpTransferTest::abandonedTransferLeavesNoProgramBehind() {
    HttpTestServer server;
    server.stayQuiet();
    HttpTransfer::SetHelperProgram(HTTP_HELPER);
    const QByteArray url = server.url();
    std::atomic<bool> abandoned{false};
    std::atomic<bool> returned{false};
    HttpAnswer answer;
    // Get blocks its caller, so it runs on another thread while this one keeps the server's events
    // going. answer is read only after join, when the worker can no longer write it.
    std::thread worker([&] {
        answer = HttpTransfer::Get(url, [&abandoned] { return abandoned.load(); });
        returned = true;
    });
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
    const QList<int> running = Children();
    QCOMPARE(running.size(), 1);
    QVERIFY(
        QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(running.first())).endsWith("tavimor-http"));

    QElapsedTimer clock;
    clock.start();
    abandoned = true;
    QTRY_VERIFY_WITH_TIMEOUT(returned.load(), 5000);
    worker.join();
    qInfo("returned %lld ms after it was abandoned", clock.elapsed());
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!answer.error.isEmpty());
    // Checked as soon as Get has returned: the program must be collected by then, not some time
    // later.
    QCOMPARE(Children(), QList<int>());
    // The connection went with the program.
    QTRY_COMPARE_WITH_TIMEOUT(server.leftByClient(), 1, 5000);
}

QTEST_GUILESS_MAIN(HttpTransferTest)
#include "HttpTransfer_test.moc"
