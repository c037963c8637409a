/*
 * Runs HttpGet against servers on the loopback address and checks what it sends, what it reports
 * and when it lets a connection go. Most tests take the same path: prepare an HttpTestServer,
 * connect a Reports through Watch, call Get, then let WaitForTheReport run the event loop until
 * one body or one error has come. The helper program is named before the first request, and the
 * proxy variables are cleared around each test so that the machine's environment cannot reroute
 * it.
 */
#include "common/HttpTestServer.h"
#include "platform/HttpGet.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// The limit the tests expect of HttpGet, in bytes: a body of 1048576 is delivered whole, one of
// 1048577 is reported as an error. The two have to change together.
constexpr qsizetype kMaxBody = 1024 * 1024;

/// Everything one object reported, in order.
struct Reports {
    QList<QByteArray> bodies;
    QStringList errors;
    // Bodies and errors are added up so that a body followed by an error counts as 2 and fails the
    // check for a single report.
    int count() const { return int(bodies.size() + errors.size()); }
};

// The lambdas hold a reference to reports, so it has to live for as long as signals can still
// arrive. The number that comes with Error is dropped; tests tell failures apart by their text.
void Watch(HttpGet& get, Reports& reports, QObject* context) {
    QObject::connect(&get, &HttpGet::DoneString, context,
                     [&reports](const QByteArray& body) { reports.bodies.append(body); });
    QObject::connect(&get, &HttpGet::Error, context,
                     [&reports](const QString& text, int) { reports.errors.append(text); });
}

/// Waits for the request's one report, then a little longer for a second one that must not come.
void WaitForTheReport(const HttpGet& get, const Reports& reports) {
    // The wait runs the event loop, which the signals need to get through. Its 15 s lie well above
    // the longest limit a test sets for a whole transfer, 8 s.
    QTRY_COMPARE_WITH_TIMEOUT(reports.count(), 1, 15000);
    QTest::qWait(150);
    QCOMPARE(reports.count(), 1);
    QVERIFY(!get.Running());
}

// Returns the header lines sorted, so that requests can be compared whatever order their headers
// came in. Counting from 1 skips the request line, and the blank lines that end the request are
// dropped: "GET / HTTP/1.0\r\nHost: a\r\n\r\n" gives just "Host: a".
QList<QByteArray> HeaderLines(const QByteArray& request) {
    QList<QByteArray> lines = request.split('\n');
    QList<QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            headers.append(line);
    }
    std::sort(headers.begin(), headers.end());
    return headers;
}

// Five rounds of 0 to 255 make 1280 bytes, with NUL, CR and LF well inside the body as well as
// near its start. Code that stops at a NUL or converts line ends would change the result.
QByteArray EveryByteValue() {
    QByteArray bytes;
    for (int round = 0; round < 5; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    return bytes;
}

} // namespace

class HttpGetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void requestCarriesExactlyTheseHeaders_data();
    void requestCarriesExactlyTheseHeaders();
    void answerReportsOnce_data();
    void answerReportsOnce();
    void nothingListeningReportsAFailure();
    void redirectsAreFollowedToHttpOnlyAndAFewAtMost_data();
    void redirectsAreFollowedToHttpOnlyAndAFewAtMost();
    void requestRunsUntilTheReceiverReturns();
    void throwingReceiverEndsOnlyItself();
    void destroyingAbandonsAHangingRequestAtOnce();
    void slowServersAreGivenUp_data();
    void slowServersAreGivenUp();
};

// The program is set on the class and not on an HttpGet, so doing it once covers the objects of
// all the tests.
void HttpGetTest::initTestCase() {
    HttpTransfer::SetHelperProgram(HTTP_HELPER);
}

void HttpGetTest::init() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
}

// Tests set proxy variables in the process itself. Clearing them here keeps them from the next row
// even when a failed check has left the test early.
void HttpGetTest::cleanup() {
    init();
}

void HttpGetTest::requestCarriesExactlyTheseHeaders_data() {
    QTest::addColumn<QString>("route");

    QTest::newRow("straight to the server") << "direct";
    QTest::newRow("through the proxy of the environment") << "proxy";
    QTest::newRow("past the proxy for an address it exempts") << "exempt";
}

void HttpGetTest::requestCarriesExactlyTheseHeaders() {
    QFETCH(QString, route);

    HttpTestServer server;
    server.answer(HttpTestServer::Response("@\r\n"));
    QByteArray url = server.url();
    QByteArray requestLine = "GET /upd-news/v18.txt HTTP/1.0";
    QByteArray host = "127.0.0.1:" + QByteArray::number(server.port());
    QList<QByteArray> extra;
    if (route == "proxy") {
        // The test server plays the proxy. The host name is under a reserved domain that does not
        // resolve, so the request can only arrive by way of the proxy, which is sent the whole URL
        // in the request line.
        qputenv("http_proxy", server.url(""));
        url = "http://notice.example/upd-news/v18.txt";
        requestLine = "GET http://notice.example/upd-news/v18.txt HTTP/1.0";
        host = "notice.example";
        extra << "Proxy-Connection: Keep-Alive";
    } else if (route == "exempt") {
        // Listening for a moment yields a port that nobody listens on once it is closed. A request
        // sent to this proxy would be refused, so a delivered body proves that no_proxy was
        // heeded.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        qputenv("http_proxy", "http://127.0.0.1:" + QByteArray::number(closed.serverPort()));
        closed.close();
        qputenv("no_proxy", "127.0.0.1");
    }

    HttpGet get;
    Reports reports;
    Watch(get, reports, this);
    QVERIFY(get.Get(url));
    WaitForTheReport(get, reports);
    QCOMPARE(reports.bodies, QList<QByteArray>{"@\r\n"});

    QCOMPARE(server.requests().size(), 1);
    const QByteArray request = server.requests().constFirst();
    QCOMPARE(request.left(request.indexOf("\r\n")), requestLine);
    QVERIFY(request.endsWith("\r\n\r\n"));
    QList<QByteArray> expected{"Host: " + host,          "User-Agent: HTTP-Qerbo", "Accept: */*",
                               "Connection: Keep-Alive", "Keep-Alive: timeout=30", "Pragma: no-cache",
                               "Cache-Control: no-cache"};
    expected << extra;
    // Sorted in the same way as HeaderLines sorts, so order does not matter, while an additional,
    // missing or repeated header still fails the comparison.
    std::sort(expected.begin(), expected.end());
    // No referrer, no credentials, no compression: nothing beyond these.
    QCOMPARE(HeaderLines(request), expected);
}

void HttpGetTest::answerReportsOnce_data() {
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QByteArray>("body"); // empty: a failure is reported

    const QByteArray everyByte = EveryByteValue();
    const QByteArray largest(kMaxBody, 'x');
    const QByteArray tooLarge(kMaxBody + 1, 'x');
    QTest::newRow("every byte value, NUL too, kept as it came")
        << HttpTestServer::Response(everyByte) << everyByte;
    // The transfer program's report goes apart from the body: a body that looks like one is still a body.
    const QByteArray reportLike("\0\r\n@\r\n\r\n28 Timeout was reached\n3\r\n", 34);
    // The bytes are built with their length, 34, because they begin with a NUL and would otherwise
    // end up as an empty array, which in this table means a failure.
    QTest::newRow("NUL bytes, line breaks and what looks like a report")
        << HttpTestServer::Response(reportLike) << reportLike;
    QTest::newRow("an error page is a body like any other")
        << HttpTestServer::Response("<html>Not Found</html>", 404) << QByteArray("<html>Not Found</html>");
    // Without a Content-Length the closing connection is the proper end of the body, so this one
    // is complete, unlike the next row, which promises 100 bytes and sends 11.
    QTest::newRow("a body ended by the closing connection")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n@\r\n18.1.9") << QByteArray("@\r\n18.1.9");
    // A transfer that fails after part of the body brings nothing of it: what came could pass for a whole
    // notice.
    QTest::newRow("a body shorter than its length, then the connection closed")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\n@\r\n18.1.9\r\n") << QByteArray();
    // Two well-formed chunks, "@\r\n" of 3 bytes and "18.1.9\r\n" of 8, without the zero chunk
    // that ends a body. Each row below adds its own ending.
    const QByteArray chunked =
        "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n@\r\n\r\n8\r\n18.1.9\r\n\r\n";
    QTest::newRow("a chunked body, whole") << chunked + "0\r\n\r\n" << QByteArray("@\r\n18.1.9\r\n");
    QTest::newRow("a chunk whose size line is no number") << chunked + "zz\r\nA new version.\r\n0\r\n\r\n"
                                                          << QByteArray();
    // Chunk sizes are hexadecimal: 40 announces 64 bytes, and only 16 follow before the connection
    // ends.
    QTest::newRow("a chunk longer than what came") << chunked + "40\r\nA new version.\r\n" << QByteArray();
    // All 11 bytes have arrived, but without the zero chunk they cannot be told from a body cut
    // short, so they are not delivered.
    QTest::newRow("chunks ended before the last one") << chunked << QByteArray();
    QTest::newRow("the largest body taken") << HttpTestServer::Response(largest) << largest;
    QTest::newRow("one byte more is refused") << HttpTestServer::Response(tooLarge) << QByteArray();
    // An empty body counts as a failure even with a good status, which is why an empty column can
    // stand for an expected error.
    QTest::newRow("an empty body") << HttpTestServer::Response("") << QByteArray();
    QTest::newRow("headers and then nothing")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n") << QByteArray();
    QTest::newRow("a status line of another protocol")
        << QByteArray("SSH-2.0-OpenSSH_9.2\r\n\r\n@\r\n18.1.9\r\n") << QByteArray();
    QTest::newRow("a status that is no number")
        << QByteArray("HTTP/1.0 OK Fine\r\nContent-Length: 3\r\n\r\n@\r\n") << QByteArray();
    QTest::newRow("nothing at all") << QByteArray() << QByteArray();
}

void HttpGetTest::answerReportsOnce() {
    QFETCH(QByteArray, response);
    QFETCH(QByteArray, body);

    HttpTestServer server;
    server.answer(response);
    HttpGet get;
    Reports reports;
    Watch(get, reports, this);
    QVERIFY(get.Get(server.url()));
    // Get returns with the request still under way; the report comes later, through the event
    // loop.
    QVERIFY(get.Running());
    WaitForTheReport(get, reports);
    if (body.isEmpty()) {
        QCOMPARE(reports.errors.size(), 1);
    } else {
        QCOMPARE(reports.bodies.size(), 1);
        // The sizes are compared first so that a mismatch shows two numbers; the bytes, up to 1
        // MiB of them, are then only checked for being equal.
        QCOMPARE(reports.bodies.constFirst().size(), body.size());
        QVERIFY(reports.bodies.constFirst() == body);
    }
}

void HttpGetTest::nothingListeningReportsAFailure() {
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // The port has to be read while the server still listens, and the server closed before Get, so
    // that the connection is refused.
    const QByteArray url =
        "http://127.0.0.1:" + QByteArray::number(closed.serverPort()) + "/upd-news/v18.txt";
    closed.close();

    HttpGet get;
    Reports reports;
    Watch(get, reports, this);
    QVERIFY(get.Get(url));
    WaitForTheReport(get, reports);
    QCOMPARE(reports.errors.size(), 1);
}

void HttpGetTest::redirectsAreFollowedToHttpOnlyAndAFewAtMost_data() {
    QTest::addColumn<int>("hops");
    QTest::addColumn<QByteArray>("finalTarget"); // empty: the last hop leads to the notice itself
    QTest::addColumn<bool>("followed");

    QTest::newRow("one hop to an http page") << 1 << QByteArray() << true;
    QTest::newRow("five hops") << 5 << QByteArray() << true;
    QTest::newRow("six hops are too many") << 6 << QByteArray() << false;
    // A single hop is well within the number allowed, so the failure can only come from the file
    // scheme.
    QTest::newRow("to a local file") << 1 << QByteArray("file:///etc/hostname") << false;
}

void HttpGetTest::redirectsAreFollowedToHttpOnlyAndAFewAtMost() {
    QFETCH(int, hops);
    QFETCH(QByteArray, finalTarget);
    QFETCH(bool, followed);

    HttpTestServer server;
    server.answer(HttpTestServer::Response("the notice", 200));
    // Builds the chain of redirects. With 2 hops, /start leads to /hop1 and /hop1 to /notice,
    // which has no answer of its own and gets the general one set above. A finalTarget takes the
    // place of /notice in the last hop.
    for (int i = 0; i < hops; ++i) {
        const QByteArray next = i + 1 < hops            ? server.url("/hop" + QByteArray::number(i + 1))
                                : finalTarget.isEmpty() ? server.url("/notice")
                                                        : finalTarget;
        server.answerPath(i == 0 ? "/start" : "/hop" + QByteArray::number(i), HttpTestServer::Redirect(next));
    }
    HttpGet get;
    Reports reports;
    Watch(get, reports, this);
    QVERIFY(get.Get(server.url("/start")));
    WaitForTheReport(get, reports);
    if (followed) {
        QCOMPARE(reports.bodies, QList<QByteArray>{"the notice"});
        // Each hop costs one request and the notice one more: five hops are /start, /hop1 to /hop4
        // and /notice, six in all.
        QCOMPARE(server.requests().size(), hops + 1);
    } else {
        QCOMPARE(reports.errors.size(), 1);
    }
}

void HttpGetTest::requestRunsUntilTheReceiverReturns() {
    HttpTestServer server;
    server.answer(HttpTestServer::Response("@"));
    HttpGet get;
    // Both flags start at the opposite of what is expected, so the checks below fail if the
    // receiver never gets as far as setting them.
    bool runningInside = false;
    bool secondStarted = true;
    int bodies = 0;
    connect(&get, &HttpGet::DoneString, this, [&](const QByteArray&) {
        ++bodies;
        // A modal window runs its own loop here; the request goes on counting as running meanwhile.
        QEventLoop loop;
        QTimer::singleShot(300, &loop, &QEventLoop::quit);
        loop.exec();
        runningInside = get.Running();
        // Tried from inside the receiver, while the first request still counts as running, so it
        // has to be refused.
        secondStarted = get.Get(server.url());
    });
    QVERIFY(get.Get(server.url()));
    QTRY_COMPARE_WITH_TIMEOUT(bodies, 1, 15000);
    QVERIFY(runningInside);
    QVERIFY(!secondStarted);
    QTRY_VERIFY(!get.Running());
    // Still one connection: the refused Get did not reach the server.
    QCOMPARE(server.connections(), 1);

    // Once the receiver has returned, the next request starts.
    QVERIFY(get.Get(server.url()));
    QTRY_COMPARE_WITH_TIMEOUT(bodies, 2, 15000);
    QCOMPARE(server.connections(), 2);
}

void HttpGetTest::throwingReceiverEndsOnlyItself() {
    HttpTestServer server;
    server.answer(HttpTestServer::Response("@"));
    HttpGet get;
    int calls = 0;
    connect(&get, &HttpGet::DoneString, this, [&calls](const QByteArray&) {
        // Counted before the throw, so the test can see that the receiver was reached. The request
        // must then end as if the receiver had returned, leaving the same object able to run
        // another.
        ++calls;
        throw std::runtime_error("a receiver's own failure");
    });
    QVERIFY(get.Get(server.url()));
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 15000);
    QTRY_VERIFY(!get.Running());
    QVERIFY(get.Get(server.url()));
    QTRY_COMPARE_WITH_TIMEOUT(calls, 2, 15000);
}

void HttpGetTest::destroyingAbandonsAHangingRequestAtOnce() {
    HttpTestServer server;
    server.stayQuiet();
    auto get = std::make_unique<HttpGet>();
    Reports reports;
    Watch(*get, reports, this);
    QVERIFY(get->Get(server.url()));
    // Waits until the server holds the request, so that the object is destroyed in the middle of
    // waiting for an answer and not before the transfer has begun.
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);

    QElapsedTimer clock;
    clock.start();
    get.reset();
    // The destructor may not wait for the transfer to end: this server never answers, so waiting
    // would last until a time limit ran out.
    QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
    // The abandoned worker gives up the connection by itself instead of waiting for an answer.
    QTRY_COMPARE_WITH_TIMEOUT(server.leftByClient(), 1, 5000);
    // Checked last, after the wait above has run the event loop, so that a late report would have
    // had its chance to arrive.
    QCOMPARE(reports.count(), 0);
}

void HttpGetTest::slowServersAreGivenUp_data() {
    QTest::addColumn<QString>("manner");
    QTest::addColumn<int>("dripMs");
    QTest::addColumn<QByteArray>("body"); // empty: a failure is reported

    // The notice is 31 bytes and 16 lines of 16, 287 in all. At 10 ms a byte that takes about 2.9
    // s: longer than the 2 s over which speed is judged, and well below the 8 s for the whole
    // transfer.
    const QByteArray notice =
        "@\r\n18.1.9\r\n\r\n\r\nfree line\r\n===\r\n" + QByteArray("A new version.\r\n").repeated(16);
    QTest::newRow("accepts and says nothing") << "quiet" << 0 << QByteArray();
    // Bytes came, but what a limit cuts is never delivered.
    QTest::newRow("one byte a second") << "drip" << 1000 << QByteArray();
    // At 5 ms a byte this runs at up to 200 bytes a second, far above the 16 required, so only the
    // limit on the whole transfer can end it.
    QTest::newRow("fast enough, but longer than the whole transfer may take") << "drip" << 5 << QByteArray();
    // 100 bytes a second for about 4 s.
    QTest::newRow("slow, but fast enough and done in time") << "drip" << 10 << notice;
    QTest::newRow("at once") << "answer" << 0 << notice;
}

void HttpGetTest::slowServersAreGivenUp() {
    QFETCH(QString, manner);
    QFETCH(int, dripMs);
    QFETCH(QByteArray, body);

    // The real limits scaled down: 16 bytes a second over 2 s, 8 s in all. Only the body's bytes count
    // towards the speed, so the headers of a drip at 10 ms a byte must be through well within the 2 s.
    HttpTransfer::Limits limits;
    limits.slowSeconds = 2;
    limits.totalSeconds = 8;
    // Rows that expect a failure have no body of their own and get filler. 3000 bytes at 5 ms each
    // need 15 s, past the 8 s allowed; 100 bytes at one a second are given up for their speed long
    // before they are through.
    const QByteArray response =
        HttpTestServer::Response(body.isEmpty() ? QByteArray(dripMs == 5 ? 3000 : 100, 'x') : body);
    HttpTestServer server;
    if (manner == "quiet")
        server.stayQuiet();
    else if (manner == "drip")
        server.drip(response, dripMs);
    else
        server.answer(response);
    HttpGet get;
    get.SetLimits(limits);
    Reports reports;
    Watch(get, reports, this);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(get.Get(server.url()));
    WaitForTheReport(get, reports);
    qInfo("reported after %lld ms", clock.elapsed());
    if (body.isEmpty()) {
        QCOMPARE(reports.errors.size(), 1);
        // The start of the text tells giving up on a slow server from other failures, such as a
        // refused connection, which would also leave one error.
        QVERIFY2(reports.errors.constFirst().startsWith("the server took too long"),
                 qPrintable(reports.errors.constFirst()));
        // The worker let the connection go.
        QTRY_COMPARE_WITH_TIMEOUT(server.leftByClient(), 1, 5000);
    } else {
        // Errors are checked before bodies so that an unexpected failure shows its own text.
        // value(0) gives an empty string when there is no error, where constFirst would read past
        // the end of the list.
        QVERIFY2(reports.errors.isEmpty(), qPrintable(reports.errors.value(0)));
        QCOMPARE(reports.bodies, QList<QByteArray>{body});
    }
}

QTEST_GUILESS_MAIN(HttpGetTest)
#include "HttpGet_test.moc"
