/*
 * Runs the whole update check against a local HTTP server, from the request to the shown
 * paragraphs and the stored version. The notice viewer is replaced by a recorder, so what a user
 * would see collects in m_shown. Some tests build an UpdateCheck with the server's address; others
 * use StartUpdateCheck or a child program and lead the request here through http_proxy. The last
 * two look at bad servers and at ending early, where neither the interface nor the exit may wait
 * for the network.
 */
#include "update/NoticeFixture.h"

#include "common/HttpTestServer.h"
#include "common/ScopedXdg.h"
#include "platform/HttpTransfer.h"
#include "platform/Registry.h"
#include "session/Settings.h"
#include "text/Cp1251.h"
#include "update/UpdateCheck.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

QByteArray Ok(const QByteArray& body) {
    return HttpTestServer::Response(body);
}

} // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void noticeOnAnErrorPageIsRead();
    void noShowStoresTheVersionAndTheNextNoticeWithoutItIsShown();
    void runsCheckAsksTheMakersHostOnceAtATime();
    void hostileServerShowsNothingAndNeverStopsTheUserInterface_data();
    void hostileServerShowsNothingAndNeverStopsTheUserInterface();
    void endingTheProgramNeverWaitsForTheRequest_data();
    void endingTheProgramNeverWaitsForTheRequest();

private:
    /// Runs one check against the server and waits until it has reported.
    void CheckOnce(HttpTestServer& server, const NoticeContext& context);

    std::unique_ptr<ScopedXdg> m_xdg;
    // One entry for each time the viewer was called, holding the paragraphs of that notice.
    QList<QStringList> m_shown;
};

void UpdateCheckTest::initTestCase() {
    HttpTransfer::SetHelperProgram(HTTP_HELPER);
}

void UpdateCheckTest::init() {
    // A proxy set on the tester's machine would lead requests away from the local server. Clearing
    // the variables before each test also undoes the http_proxy set by
    // runsCheckAsksTheMakersHostOnceAtATime.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
    m_xdg = std::make_unique<ScopedXdg>();
    m_shown.clear();
    SetNoticeViewer([this](const QStringList& paragraphs) { m_shown.append(paragraphs); });
}

void UpdateCheckTest::cleanup() {
    // The viewer captures this object, so it is taken back when the test ends.
    SetNoticeViewer(nullptr);
    m_xdg.reset();
}

void UpdateCheckTest::CheckOnce(HttpTestServer& server, const NoticeContext& context) {
    const int before = server.connections();
    // The context is captured by value, so the check owns its copy and does not depend on the
    // caller's reference.
    UpdateCheck check(server.url(), [context] { return context; });
    check.Start();
    QVERIFY(check.Running());
    // The transfer runs in the background; this macro keeps the event loop turning, which the
    // check needs in order to finish.
    QTRY_VERIFY_WITH_TIMEOUT(!check.Running(), 15000);
    // Exactly one new connection: a check neither answers without asking nor tries twice.
    QCOMPARE(server.connections(), before + 1);
}

// The body decides, whatever the status says: a notice on an error page is read, shown and stored.
void UpdateCheckTest::noticeOnAnErrorPageIsRead() {
    HttpTestServer server;
    server.answer(HttpTestServer::Response(Notice(), 503));
    CheckOnce(server, NoticeContext{"18.1.4", 2, Parity::Odd});
    QCOMPARE(m_shown, QList<QStringList>{kShown});
    QCOMPARE(Settings::shownVersion(), std::optional<QString>(QStringLiteral("18.1.9")));
}

void UpdateCheckTest::noShowStoresTheVersionAndTheNextNoticeWithoutItIsShown() {
    Put(kVersionValue, RegValue::sz("18.1.9"));
    Put(kFlagValue, RegValue::dword(1));
    HttpTestServer server;
    // Day 2 is not skipped by an odd installation, so the notice's content and the stored state
    // alone decide.
    const NoticeContext run{"18.1.4", 2, Parity::Odd};

    // A newer version quietly takes the place of the declined one.
    server.answer(Ok(Notice("18.1.10", "NO_SHOW=1")));
    CheckOnce(server, run);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(Settings::shownVersion(), std::optional<QString>(QStringLiteral("18.1.10")));
    // The refusal belonged to 18.1.9. Storing 18.1.10 clears it, even though this notice was not
    // shown.
    QCOMPARE(Settings::dontShowFlag(), std::optional<bool>(false));

    server.answer(Ok(Notice("18.1.10")));
    // Same version, but without NO_SHOW: it is shown because the flag was cleared by the check
    // before.
    CheckOnce(server, run);
    QCOMPARE(m_shown, QList<QStringList>{kShown});

    // Shown at every run until the user declines it.
    CheckOnce(server, run);
    QCOMPARE(m_shown.size(), 2);
    Settings::setDontShowFlag();
    // The server still sends the same notice; now the flag alone holds it back, and the count
    // stays at 2.
    CheckOnce(server, run);
    QCOMPARE(m_shown.size(), 2);
}

void UpdateCheckTest::runsCheckAsksTheMakersHostOnceAtATime() {
    HttpTestServer server;
    // Through a proxy, as a user's system would send it; slow enough to ask again meanwhile.
    qputenv("http_proxy", server.url(""));
    // One byte every 5 milliseconds, slow enough for the two further calls to arrive during the
    // transfer.
    server.drip(Ok(Notice()), 5);
    StartUpdateCheck(QStringLiteral("18.1.4"));
    // Waits until the request has reached the server, so the first check is certainly under way
    // when the next two calls come. Those are dropped, not queued, as the single connection below
    // shows.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
    StartUpdateCheck(QStringLiteral("18.1.4"));
    StartUpdateCheck(QStringLiteral("18.1.4"));
    QTRY_COMPARE_WITH_TIMEOUT(m_shown.size(), 1, 15000);
    QCOMPARE(m_shown.constFirst(), kShown);
    QCOMPARE(server.connections(), 1);
    const QByteArray request = server.requests().constFirst();
    // A request through a proxy carries the full address in its first line, which lets the test
    // see the host that the program really asks for.
    QCOMPARE(request.left(request.indexOf("\r\n")),
             QByteArray("GET http://www.velquor.by/upd-news/v18.txt HTTP/1.0"));
    QVERIFY(request.contains("\r\nHost: www.velquor.by\r\n"));
    QVERIFY(request.contains("\r\nProxy-Connection: Keep-Alive\r\n"));

    // Once the check has ended, it may run again.
    server.answer(Ok(Notice()));
    StartUpdateCheck(QStringLiteral("18.1.4"));
    QTRY_COMPARE_WITH_TIMEOUT(m_shown.size(), 2, 15000);
    QCOMPARE(server.connections(), 2);
}

void UpdateCheckTest::hostileServerShowsNothingAndNeverStopsTheUserInterface_data() {
    QTest::addColumn<QString>("kind");
    // Whether the check is over about two and a half seconds after the request arrived. The silent
    // and the dripping server leave it running, so their rows also test destroying a live
    // transfer.
    QTest::addColumn<bool>("ends");

    QTest::newRow("a body of 10 MB") << "flood" << true;
    QTest::newRow("accepts and never answers") << "quiet" << false;
    QTest::newRow("a garbage status line") << "garbage" << true;
    QTest::newRow("one byte a second") << "drip" << false;
}

void UpdateCheckTest::hostileServerShowsNothingAndNeverStopsTheUserInterface() {
    QFETCH(QString, kind);
    QFETCH(bool, ends);

    HttpTestServer server;
    // Each would pass the rules if it arrived whole: only the server's manners keep it out.
    if (kind == "flood")
        server.flood("HTTP/1.0 200 OK\r\n\r\n", Notice(), 10 * 1000 * 1000);
    else if (kind == "quiet")
        server.stayQuiet();
    else if (kind == "garbage")
        server.answer("HTTP/1.0 two hundred OK\r\n\r\n" + Notice());
    else
        server.drip(Ok(Notice()), 1000);

    // Held by pointer so that it can be destroyed, and the destruction timed, at a chosen moment.
    auto check = std::make_unique<UpdateCheck>(server.url(), [] {
        return NoticeContext{"18.1.4", 2, Parity::Odd};
    });
    // The user-interface thread's timers keep their pace while the request runs.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        // Ticks are due every 20 milliseconds. If the thread were blocked for 700, the next tick
        // would record a gap of about 700 and break the limit of 500.
        longestGap = qMax(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(20);
    check->Start();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
    // Waits with the event loop running; a plain sleep would stop the very timer that is being
    // measured.
    QTest::qWait(2500);
    QVERIFY2(longestGap < 500, qPrintable(QStringLiteral("%1 ms without a timer").arg(longestGap)));
    QCOMPARE(check->Running(), !ends);
    QVERIFY(m_shown.isEmpty());
    // No settings file either: a notice that did not arrive properly must leave no stored version.
    QVERIFY(!QFile::exists(m_xdg->userHive()));

    clock.restart();
    check.reset();
    // Destroying the check must give up a running transfer at once and not wait for the server.
    QVERIFY(clock.elapsed() < 100);
}

void UpdateCheckTest::endingTheProgramNeverWaitsForTheRequest_data() {
    QTest::addColumn<QString>("mode");

    QTest::newRow("while the server keeps silent") << "quiet";
    QTest::newRow("while the notice is being shown") << "shown";
    QTest::newRow("killed while the server keeps silent") << "killed";
}

void UpdateCheckTest::endingTheProgramNeverWaitsForTheRequest() {
    QFETCH(QString, mode);

    HttpTestServer server;
    if (mode != "shown")
        server.stayQuiet();
    else
        server.answer(Ok(Notice()));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Leads the child's request to the test server; the child is given no address of its own.
    environment.insert("http_proxy", QString::fromLatin1(server.url("")));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(UPDATE_CHILD), {});
    QVERIFY(child.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
    // The child says "shown" while it shows the notice.
    QByteArray output;
    // Output can arrive in pieces, so each attempt adds to what was read before and searches the
    // whole.
    if (mode == "shown")
        QTRY_VERIFY_WITH_TIMEOUT((output += child.readAllStandardOutput()).contains("shown"), 15000);

    QElapsedTimer clock;
    clock.start();
    if (mode == "killed") {
        // A killed program gets no chance to clean up, so the closed connection below shows that
        // the transfer does not outlive it even then.
        child.kill();
        QVERIFY(child.waitForFinished(3000));
    } else {
        child.write("quit\n");
        QVERIFY2(child.waitForFinished(3000), "the program waited for its request");
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }
    qInfo("ended %lld ms after it was told to", clock.elapsed());
    // However the program ended, its transfer ended with it and let the connection go.
    if (mode != "shown")
        QTRY_COMPARE_WITH_TIMEOUT(server.leftByClient(), 1, 3000);
}

QTEST_GUILESS_MAIN(UpdateCheckTest)
#include "UpdateCheck_test.moc"
