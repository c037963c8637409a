#include "common/HttpTestServer.h"
#include "common/ScopedXdg.h"
#include "platform/HttpTransfer.h"
#include "platform/Registry.h"
#include "startup/AppState.h"
#include "startup/Settings.h"
#include "text/Cp1251.h"
#include "update/UpdateCheck.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QString kVersionValue = QStringLiteral("ShowAppUpdVer");
const QString kFlagValue = QStringLiteral("DontShowAppUpd");

QByteArray Cp(const char* utf8) {
    return WideToCp1251(QString::fromUtf8(utf8));
}

/// The notice's text part as the maker writes it, and what the dialog is to show of it.
const QByteArray kText = "===\r\n" + Cp("Вышла версия 18.1.9.") + "\r\nwww.velquor.by\r\n";
const QStringList kShown{QStringLiteral("Вышла версия 18.1.9."), QStringLiteral("www.velquor.by")};

QByteArray Notice(const QByteArray& version = "18.1.9", const QByteArray& line3 = "",
                  const QByteArray& line4 = "", const QByteArray& text = kText) {
    return "@\r\n" + version + "\r\n" + line3 + "\r\n" + line4 + "\r\nfree line, never shown\r\n" + text;
}

QByteArray Ok(const QByteArray& body) {
    return HttpTestServer::Response(body);
}

/// A stored value, or none when its type is RegType::None.
void Put(const QString& name, const RegValue& value) {
    if (value.type == RegType::None)
        return;
    auto key = RegKey::create(RootKey::CurrentUser, Settings::keyPath());
    QVERIFY(key);
    QVERIFY(key->setValue(name, value));
}

RegValue Stored(const QString& name) {
    const auto key = RegKey::open(RootKey::CurrentUser, Settings::keyPath(), Access::Read);
    if (!key)
        return {};
    return key->query(name).value_or(RegValue{});
}

QString Describe(const RegValue& value) {
    return value.type == RegType::None
               ? QStringLiteral("absent")
               : QStringLiteral("type %1: %2").arg(value.type).arg(value.data.toHex());
}

/// One notice as it arrives, the run it meets, and what is to come of it.
struct Case {
    QByteArray response{};
    NoticeContext context{"18.1.4", 2, Parity::Odd};
    RegValue versionBefore{};
    RegValue flagBefore{};
    std::optional<QStringList> shown{};
    std::optional<RegValue> versionAfter{}; ///< Nothing: as before.
    std::optional<RegValue> flagAfter{};    ///< Nothing: as before.
};

NoticeContext Run(int day, Parity parity) {
    return NoticeContext{"18.1.4", day, parity};
}

} // namespace

Q_DECLARE_METATYPE(Case)

class UpdateCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void noticeRules_data();
    void noticeRules();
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
    QList<QStringList> m_shown;
};

void UpdateCheckTest::initTestCase() {
    HttpTransfer::SetHelperProgram(HTTP_HELPER);
}

void UpdateCheckTest::init() {
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
        qunsetenv(name);
    m_xdg = std::make_unique<ScopedXdg>();
    m_shown.clear();
    SetNoticeViewer([this](const QStringList& paragraphs) { m_shown.append(paragraphs); });
}

void UpdateCheckTest::cleanup() {
    SetNoticeViewer(nullptr);
    m_xdg.reset();
}

void UpdateCheckTest::CheckOnce(HttpTestServer& server, const NoticeContext& context) {
    const int before = server.connections();
    UpdateCheck check(server.url(), [context] { return context; });
    check.Start();
    QVERIFY(check.Running());
    QTRY_VERIFY_WITH_TIMEOUT(!check.Running(), 15000);
    QCOMPARE(server.connections(), before + 1);
}

void UpdateCheckTest::noticeRules_data() {
    QTest::addColumn<Case>("notice");

    const RegValue none;
    const RegValue v9 = RegValue::sz("18.1.9");
    const RegValue v8 = RegValue::sz("18.1.8");
    const RegValue declined = RegValue::dword(1);

    // What makes a notice.
    QTest::newRow("a newer notice") << Case{.response = Ok(Notice()), .shown = kShown, .versionAfter = v9};
    QTest::newRow("exactly four lines") << Case{.response = Ok("@\r\n18.1.9\r\n\r\n===\r\n")};
    QTest::newRow("a byte order mark before the marker") << Case{.response = Ok("\xef\xbb\xbf" + Notice())};
    QTest::newRow("the marker among blanks and a tab")
        << Case{.response = Ok(" \t@  " + Notice().mid(1)), .shown = kShown, .versionAfter = v9};
    QTest::newRow("another marker") << Case{.response = Ok("@@" + Notice().mid(1))};
    QTest::newRow("an error page") << Case{
        .response = HttpTestServer::Response(
            "<html>\r\n<head><title>404 Not Found</title></head>\r\n<body>\r\n<h1>Not Found</h1>\r\n"
            "</body>\r\n</html>\r\n",
            404)};
    QTest::newRow("a notice on an error page is still read")
        << Case{.response = HttpTestServer::Response(Notice(), 503), .shown = kShown, .versionAfter = v9};
    QTest::newRow("a NUL before the fifth line")
        << Case{.response = Ok(Notice().replace("free", QByteArray("\0free", 5)))};

    // The version.
    QTest::newRow("the installed version") << Case{.response = Ok(Notice("18.1.4"))};
    QTest::newRow("a greater first field with a smaller third") << Case{.response = Ok(Notice("19.1.3"))};
    QTest::newRow("an empty field does not count")
        << Case{.response = Ok(Notice("18..1.9")), .shown = kShown, .versionAfter = RegValue::sz("18..1.9")};
    QTest::newRow("two fields") << Case{.response = Ok(Notice("18.9"))};
    QTest::newRow("a zero first field") << Case{.response = Ok(Notice("0.1.9"))};
    QTest::newRow("a third field that is no number") << Case{.response = Ok(Notice("18.1.9b"))};
    QTest::newRow("an installed version of two fields")
        << Case{.response = Ok(Notice()), .context = {"18.1", 2, Parity::Odd}};
    QTest::newRow("no installed version") << Case{.response = Ok(Notice()), .context = {"", 2, Parity::Odd}};
    QTest::newRow("blanks around both versions") << Case{.response = Ok(Notice(" 18.1.9\t")),
                                                         .context = {" 18.1.4 ", 2, Parity::Odd},
                                                         .shown = kShown,
                                                         .versionAfter = v9};

    // The user's earlier choice.
    QTest::newRow("declined for this version")
        << Case{.response = Ok(Notice()), .versionBefore = v9, .flagBefore = declined};
    QTest::newRow("shown before, not declined") << Case{.response = Ok(Notice()),
                                                        .versionBefore = v9,
                                                        .shown = kShown,
                                                        .versionAfter = v9,
                                                        .flagAfter = none};
    QTest::newRow("declined with 0 is not declined") << Case{.response = Ok(Notice()),
                                                             .versionBefore = v9,
                                                             .flagBefore = RegValue::dword(0),
                                                             .shown = kShown,
                                                             .flagAfter = none};
    QTest::newRow("declined for an older version") << Case{.response = Ok(Notice()),
                                                           .versionBefore = v8,
                                                           .flagBefore = declined,
                                                           .shown = kShown,
                                                           .versionAfter = v9,
                                                           .flagAfter = none};
    QTest::newRow("the stored version compares case by case") << Case{.response = Ok(Notice("18.B.9")),
                                                                      .versionBefore = RegValue::sz("18.b.9"),
                                                                      .flagBefore = declined,
                                                                      .shown = kShown,
                                                                      .versionAfter = RegValue::sz("18.B.9"),
                                                                      .flagAfter = none};
    QTest::newRow("a flag without a stored version") << Case{.response = Ok(Notice()),
                                                             .flagBefore = declined,
                                                             .shown = kShown,
                                                             .versionAfter = v9,
                                                             .flagAfter = none};

    // "NO_SHOW=1".
    QTest::newRow("not to be shown") << Case{.response = Ok(Notice("18.1.9", "NO_SHOW=1")),
                                             .versionBefore = v8,
                                             .flagBefore = declined,
                                             .versionAfter = v9,
                                             .flagAfter = none};
    QTest::newRow("not to be shown, among blanks")
        << Case{.response = Ok(Notice("18.1.9", " NO_SHOW=1\t")), .versionAfter = v9};
    QTest::newRow("NO_SHOW=0 is shown")
        << Case{.response = Ok(Notice("18.1.9", "NO_SHOW=0")), .shown = kShown, .versionAfter = v9};
    QTest::newRow("an outdated notice not to be shown stores nothing")
        << Case{.response = Ok(Notice("18.1.3", "NO_SHOW=1")), .versionBefore = v8, .flagBefore = declined};

    // The day rule.
    const QByteArray everyOtherDay = Notice("18.1.9", "", "SHOW_ODD_DAY=1");
    QTest::newRow("every other day, odd installation, odd day")
        << Case{.response = Ok(everyOtherDay), .context = Run(1, Parity::Odd)};
    QTest::newRow("every other day, odd installation, even day") << Case{
        .response = Ok(everyOtherDay), .context = Run(2, Parity::Odd), .shown = kShown, .versionAfter = v9};
    QTest::newRow("every other day, even installation, even day")
        << Case{.response = Ok(everyOtherDay), .context = Run(30, Parity::Even)};
    QTest::newRow("every other day, even installation, odd day") << Case{
        .response = Ok(everyOtherDay), .context = Run(31, Parity::Even), .shown = kShown, .versionAfter = v9};
    QTest::newRow("without the day rule, any day") << Case{
        .response = Ok(Notice()), .context = Run(1, Parity::Odd), .shown = kShown, .versionAfter = v9};
    QTest::newRow("the day rule comes before the version") << Case{.response = Ok(everyOtherDay),
                                                                   .context = Run(1, Parity::Odd),
                                                                   .versionBefore = v8,
                                                                   .flagBefore = declined};

    // The text part.
    QTest::newRow("a separator with text around it")
        << Case{.response = Ok(Notice("18.1.9", "", "", "before it ===== after it\r\nshown\r\n")),
                .shown = QStringList{"shown"},
                .versionAfter = v9};
    QTest::newRow("a second separator")
        << Case{.response = Ok(Notice("18.1.9", "", "", "===\r\none\r\n=== two ===\r\nthree")),
                .shown = QStringList{"one", "three"},
                .versionAfter = v9};
    QTest::newRow("an empty line in the middle")
        << Case{.response = Ok(Notice("18.1.9", "", "", "===\r\none\r\n\r\nthree\r\n")),
                .shown = QStringList{"one", "", "three"},
                .versionAfter = v9};
    QTest::newRow("an empty last line is dropped")
        << Case{.response = Ok(Notice("18.1.9", "", "", "===\r\none\r\n\r\n")),
                .shown = QStringList{"one"},
                .versionAfter = v9};
    QTest::newRow("a last line of blanks is shown")
        << Case{.response = Ok(Notice("18.1.9", "", "", "===\r\none\r\n   ")),
                .shown = QStringList{"one", "   "},
                .versionAfter = v9};
    QTest::newRow("lines keep their blanks and tabs")
        << Case{.response = Ok(Notice("18.1.9", "", "", "===\n  one\t\n\ttwo")),
                .shown = QStringList{"  one\t", "\ttwo"},
                .versionAfter = v9};
    QTest::newRow("no separator: nothing to show, shown all the same")
        << Case{.response = Ok(Notice("18.1.9", "", "", "just a line\r\n")),
                .shown = QStringList{},
                .versionAfter = v9};
    QTest::newRow("a separator among the first lines counts too")
        << Case{.response = Ok("@\r\n18.1.9\r\n===\r\n\r\nfirst shown\r\n"),
                .shown = QStringList{"", "first shown"},
                .versionAfter = v9};
    QTest::newRow("a NUL ends the text")
        << Case{.response = Ok(Notice("18.1.9", "", "", QByteArray("===\r\none\r\ntw\0o\r\nthree", 21))),
                .shown = QStringList{"one", "tw"},
                .versionAfter = v9};
    QTest::newRow("code page 1251 to the end")
        << Case{.response = Ok(Notice("18.1.9", "", "", "===\r\n" + Cp("Ёлка, ў і «лапкі» №5") + "\x98")),
                .shown = QStringList{QStringLiteral("Ёлка, ў і «лапкі» №5\u0098")},
                .versionAfter = v9};

    // A stored value that cannot be read ends the rules where they stand.
    QTest::newRow("the stored version is a number")
        << Case{.response = Ok(Notice()), .versionBefore = RegValue::dword(18), .flagBefore = declined};
    QTest::newRow("the flag is text, for the stored version")
        << Case{.response = Ok(Notice()), .versionBefore = v9, .flagBefore = RegValue::sz("1")};
    QTest::newRow("the flag is text, for another version: never read")
        << Case{.response = Ok(Notice()),
                .versionBefore = v8,
                .flagBefore = RegValue::sz("1"),
                .shown = kShown,
                .versionAfter = v9,
                .flagAfter = none};
}

void UpdateCheckTest::noticeRules() {
    QFETCH(Case, notice);

    Put(kVersionValue, notice.versionBefore);
    Put(kFlagValue, notice.flagBefore);
    HttpTestServer server;
    server.answer(notice.response);
    CheckOnce(server, notice.context);

    if (notice.shown)
        QCOMPARE(m_shown, QList<QStringList>{*notice.shown});
    else
        QCOMPARE(m_shown, QList<QStringList>{});
    QCOMPARE(Describe(Stored(kVersionValue)), Describe(notice.versionAfter.value_or(notice.versionBefore)));
    QCOMPARE(Describe(Stored(kFlagValue)), Describe(notice.flagAfter.value_or(notice.flagBefore)));
}

void UpdateCheckTest::noShowStoresTheVersionAndTheNextNoticeWithoutItIsShown() {
    Put(kVersionValue, RegValue::sz("18.1.9"));
    Put(kFlagValue, RegValue::dword(1));
    HttpTestServer server;
    const NoticeContext run{"18.1.4", 2, Parity::Odd};

    // A newer version quietly takes the place of the declined one.
    server.answer(Ok(Notice("18.1.10", "NO_SHOW=1")));
    CheckOnce(server, run);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(Settings::shownVersion(), std::optional<QString>(QStringLiteral("18.1.10")));
    QCOMPARE(Settings::dontShowFlag(), std::optional<bool>(false));

    server.answer(Ok(Notice("18.1.10")));
    CheckOnce(server, run);
    QCOMPARE(m_shown, QList<QStringList>{kShown});

    // Shown at every run until the user declines it.
    CheckOnce(server, run);
    QCOMPARE(m_shown.size(), 2);
    Settings::setDontShowFlag();
    CheckOnce(server, run);
    QCOMPARE(m_shown.size(), 2);
}

void UpdateCheckTest::runsCheckAsksTheMakersHostOnceAtATime() {
    HttpTestServer server;
    // Through a proxy, as a user's system would send it; slow enough to ask again meanwhile.
    qputenv("http_proxy", server.url(""));
    server.drip(Ok(Notice()), 5);
    app().installedVersion = QStringLiteral("18.1.4");

    StartUpdateCheck();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
    StartUpdateCheck();
    StartUpdateCheck();
    QTRY_COMPARE_WITH_TIMEOUT(m_shown.size(), 1, 15000);
    QCOMPARE(m_shown.constFirst(), kShown);
    QCOMPARE(server.connections(), 1);
    const QByteArray request = server.requests().constFirst();
    QCOMPARE(request.left(request.indexOf("\r\n")),
             QByteArray("GET http://www.velquor.by/upd-news/v18.txt HTTP/1.0"));
    QVERIFY(request.contains("\r\nHost: www.velquor.by\r\n"));
    QVERIFY(request.contains("\r\nProxy-Connection: Keep-Alive\r\n"));

    // Once the check has ended, it may run again.
    server.answer(Ok(Notice()));
    StartUpdateCheck();
    QTRY_COMPARE_WITH_TIMEOUT(m_shown.size(), 2, 15000);
    QCOMPARE(server.connections(), 2);
    app().installedVersion.clear();
}

void UpdateCheckTest::hostileServerShowsNothingAndNeverStopsTheUserInterface_data() {
    QTest::addColumn<QString>("kind");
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
        longestGap = qMax(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(20);
    check->Start();
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
    QTest::qWait(2500);
    QVERIFY2(longestGap < 500, qPrintable(QStringLiteral("%1 ms without a timer").arg(longestGap)));
    QCOMPARE(check->Running(), !ends);
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!QFile::exists(m_xdg->userHive()));

    clock.restart();
    check.reset();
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
    environment.insert("http_proxy", QString::fromLatin1(server.url("")));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral(UPDATE_CHILD), {});
    QVERIFY(child.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), 1, 15000);
    // The child says "shown" while it shows the notice.
    QByteArray output;
    if (mode == "shown")
        QTRY_VERIFY_WITH_TIMEOUT((output += child.readAllStandardOutput()).contains("shown"), 15000);

    QElapsedTimer clock;
    clock.start();
    if (mode == "killed") {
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
