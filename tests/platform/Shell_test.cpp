/*
 * Checks which addresses Shell::Open passes on, in what form, and which hosts
 * Shell::ForeignHostTip reports. Addresses are observed at two points: handlers registered with
 * QDesktopServices collect them in m_caught, and with no handlers set they reach a script named
 * xdg-open, which writes its arguments to m_log. Both records are emptied before each data row, so
 * a result belongs to that row alone. The script must be on PATH before the first row runs, and
 * the display and environment must be ready before the application object is built.
 */
#include "common/TextFiles.h"
#include "menu/WebAddresses.h"
#include "platform/PrivateDisplay.h"
#include "platform/Shell.h"
#include "text/Cp1251.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Refused schemes such as file, javascript and smb are listed too, so one that got through would
// land in m_caught and fail the count of 0.
const QStringList kCaughtSchemes{"http", "https", "ftp", "mailto", "file", "javascript", "smb", ""};

} // namespace

// QDesktopServices calls catchUrl by its name, so it has to stay a slot. QTest runs the private
// slots as tests and feeds each one from the slot of the same name ending in _data.
class Shell_test : public QObject {
    Q_OBJECT

public Q_SLOTS:
    /// Stands in for the browser: called by QDesktopServices for the schemes it was set up for.
    void catchUrl(const QUrl& url) { m_caught << url; }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void handsAddressOn_data();
    void handsAddressOn();
    void opensThroughXdgOpen_data();
    void opensThroughXdgOpen();
    void foreignHostsAreShownAsVisited_data();
    void foreignHostsAreShownAsVisited();

private:
    QTemporaryDir m_dir;
    // Written by the opener script alone; the file's existence is the sign that the script ran.
    QString m_log;
    QList<QUrl> m_caught;
};

void Shell_test::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir("bin"));
    m_log = m_dir.filePath("xdg-open.log");
    // The stand-in for the desktop's opener records how many arguments it got, then each of them.
    const QString opener = m_dir.filePath("bin/xdg-open");
    QFile script(opener);
    QVERIFY(script.open(QIODevice::WriteOnly));
    const QByteArray log = QFile::encodeName(m_log);
    script.write("#!/bin/bash\nprintf '%s\\n' \"$#\" \"$@\" > '" + log + ".part' && mv '" + log + ".part' '" +
                 log + "'\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // The script's folder goes first so that it is found ahead of an installed xdg-open. The old
    // PATH stays behind it because the script itself needs mv.
    qputenv("PATH", QFile::encodeName(m_dir.filePath("bin")) + ':' + qgetenv("PATH"));
}

void Shell_test::init() {
    m_caught.clear();
    QFile::remove(m_log);
}

// Runs after a failed row as well, where the test function has returned early. Handlers left
// registered would keep the addresses of opensThroughXdgOpen from reaching the script.
void Shell_test::cleanup() {
    for (const QString& scheme : kCaughtSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void Shell_test::handsAddressOn_data() {
    QTest::addColumn<QByteArray>("address");
    // An empty value marks an address that must be refused; handsAddressOn branches on it.
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QString>("shown");

    QTest::newRow("maker's site, no trailing slash")
        << WebAddresses::makerSite() << QByteArray("http://www.velquor.by") << "http://www.velquor.by";
    QTest::newRow("rule changes") << WebAddresses::ruleChanges()
                                  << QByteArray("http://www.velquor.by/pdd/last-changes/")
                                  << "http://www.velquor.by/pdd/last-changes/";
    QTest::newRow("responsibility") << WebAddresses::responsibility()
                                    << QByteArray("http://www.velquor.by/pdd/resp/")
                                    << "http://www.velquor.by/pdd/resp/";
    QTest::newRow("VKontakte group") << WebAddresses::vkGroup() << QByteArray("https://vk.com/velquor.pdd")
                                     << "https://vk.com/velquor.pdd";
    QTest::newRow("Odnoklassniki group")
        << WebAddresses::okGroup() << QByteArray("https://ok.ru/velquor.pdd") << "https://ok.ru/velquor.pdd";
    QTest::newRow("www form gains http")
        << QByteArray("www.x.by") << QByteArray("http://www.x.by") << "http://www.x.by";
    QTest::newRow("WWW form in capitals")
        << QByteArray("WWW.X.BY/A") << QByteArray("http://www.x.by/A") << "http://www.x.by/A";
    QTest::newRow("ftp form gains ftp")
        << QByteArray("ftp.x.by/pub") << QByteArray("ftp://ftp.x.by/pub") << "ftp://ftp.x.by/pub";
    QTest::newRow("mail address") << QByteArray("mailto:info@velquor.by")
                                  << QByteArray("mailto:info@velquor.by") << "mailto:info@velquor.by";
    // Each code page 1251 byte becomes a letter, then percent-encoded UTF-8: 0xEF is п, which
    // gives %D0%BF.
    QTest::newRow("code page 1251 path")
        << QByteArray("http://x.by/\xEF\xF0\xE0\xE2\xE8\xEB\xE0")
        << QByteArray("http://x.by/%D0%BF%D1%80%D0%B0%D0%B2%D0%B8%D0%BB%D0%B0")
        << QString::fromUtf8("http://x.by/правила");

    QTest::newRow("local file ignored") << QByteArray("file:///etc/passwd") << QByteArray() << QString();
    QTest::newRow("bare path ignored") << QByteArray("/usr/bin/xterm") << QByteArray() << QString();
    QTest::newRow("program name ignored") << QByteArray("QUELM32.EXE") << QByteArray() << QString();
    QTest::newRow("option-like text ignored") << QByteArray("--help") << QByteArray() << QString();
    QTest::newRow("script address ignored") << QByteArray("javascript:alert(1)") << QByteArray() << QString();
    QTest::newRow("network share ignored") << QByteArray("smb://host/share") << QByteArray() << QString();
    QTest::newRow("web address without host ignored") << QByteArray("http://") << QByteArray() << QString();
    QTest::newRow("mailto asking to attach a local file: the field goes")
        << QByteArray("mailto:info@velquor.by?attach=/etc/passwd") << QByteArray("mailto:info@velquor.by")
        << "mailto:info@velquor.by";
    // Field names match in any case and keep their spelling, as Subject shows. The blank in the
    // body is %20 in the encoded form and a plain space in the shown one.
    QTest::newRow("subject and text stay, the rest goes")
        << QByteArray("mailto:info@velquor.by?Subject=Hi&attach=/x&cc=a@b&body=Text%20here")
        << QByteArray("mailto:info@velquor.by?Subject=Hi&body=Text%20here")
        << "mailto:info@velquor.by?Subject=Hi&body=Text here";
    QTest::newRow("empty mail address ignored") << QByteArray("mailto:") << QByteArray() << QString();
    QTest::newRow("empty text ignored") << QByteArray() << QByteArray() << QString();
}

void Shell_test::handsAddressOn() {
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, encoded);
    QFETCH(QString, shown);
    for (const QString& scheme : kCaughtSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "catchUrl");

    Shell::Open(address);

    if (encoded.isEmpty()) {
        QCOMPARE(m_caught.size(), 0);
        // Nothing may slip past the handlers to the desktop's opener either.
        QTest::qWait(300);
        // The opener would be a separate process, so its log could appear only some time after
        // Open returned; hence the wait before this check.
        QVERIFY(!QFile::exists(m_log));
        return;
    }
    // Comes before the calls to first(), which need a non-empty list; a failed QCOMPARE leaves the
    // function.
    QCOMPARE(m_caught.size(), 1);
    QCOMPARE(m_caught.first().toEncoded(), encoded);
    QCOMPARE(m_caught.first().toString(), shown);
}

void Shell_test::opensThroughXdgOpen_data() {
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QString>("argument");

    QTest::newRow("maker's site") << WebAddresses::makerSite() << "http://www.velquor.by";
    QTest::newRow("group page") << WebAddresses::vkGroup() << "https://vk.com/velquor.pdd";
    // The characters ; & $ ( ) arrive unchanged and only | is encoded, as %7C. A shell on the way
    // would have split or expanded the text.
    QTest::newRow("query with shell characters")
        << QByteArray("http://x.by/a;b&c=$(id)|d") << "http://x.by/a;b&c=$(id)%7Cd";
    QTest::newRow("blank and quote stay in one argument")
        << QByteArray("http://x.by/a b\"c") << "http://x.by/a%20b%22c";
    QTest::newRow("mail address") << QByteArray("mailto:info@velquor.by") << "mailto:info@velquor.by";
}

void Shell_test::opensThroughXdgOpen() {
    QFETCH(QByteArray, address);
    QFETCH(QString, argument);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs the xcb platform, whose desktop integration starts xdg-open; Xvfb did not start.");

    Shell::Open(address);

    // The opener starts asynchronously, so the log is polled for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_log), 5000);
    // The leading 1 is the argument count: an address split at a blank would give a higher number.
    QCOMPARE(ReadLines(m_log), (QStringList{"1", argument}));
}

void Shell_test::foreignHostsAreShownAsVisited_data() {
    QTest::addColumn<QString>("address");
    // An empty tip means that the host needs no explanation.
    QTest::addColumn<QString>("tip");
    // The hosts' ASCII forms as the IDNA rules give them, worked out apart from the program.
    QTest::newRow("a host in Cyrillic") << "http://пдд.бел/"
                                        << "http://xn--d1aa5a.xn--90ais/";
    // The second letter of the name is Cyrillic, so only that label turns into its xn-- form,
    // while www and by stay. The missing scheme is added as well.
    QTest::newRow("one Cyrillic letter among Latin ones") << "www.vеlquor.by/pdd"
                                                          << "http://www.xn--vlquor-3of.by/pdd";
    QTest::newRow("the path may stay as it is: only the host counts") << "https://www.velquor.by/правила"
                                                                      << "";
    QTest::newRow("plain ASCII") << "http://www.velquor.by"
                                 << "";
    // The host here is Cyrillic too, yet mail addresses get no tip.
    QTest::newRow("a mail address") << "mailto:инфо@вк.бел"
                                    << "";
    QTest::newRow("not opened at all") << "file:///пдд.бел"
                                       << "";
}

void Shell_test::foreignHostsAreShownAsVisited() {
    QFETCH(QString, address);
    QFETCH(QString, tip);
    QCOMPARE(Shell::ForeignHostTip(WideToCp1251(address)), tip);
}

int main(int argc, char** argv) {
    // The desktop integration that starts xdg-open lives in the xcb platform only.
    PrivateDisplay display;
    // The opener's lookup asks for the runtime folder and complains on every call when there is none.
    QTemporaryDir runtime;
    // A value already set is kept, and the variable stays unset if the temporary folder could not
    // be made.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Built after the display and destroyed before it, since locals go in reverse order, so the
    // toolkit is gone before the display is.
    QGuiApplication application(argc, argv);
    Shell_test test;
    return QTest::qExec(&test, argc, argv);
}

#include "Shell_test.moc"
