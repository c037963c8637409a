/*
 * Checks how the text of a link in a notice becomes the address to open, and whether that address
 * may be opened at all. Each table row gives the text, the expected target and the expected
 * permission. The test body passes the text to NoticeLinkTarget and then asks IsNoticeLinkAllowed
 * about the target, so permission is judged on the finished address and not on the text as shown.
 */
#include "update/NoticeLink.h"

#include <QTest>

class NoticeLinkTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void targetAndPermission_data();
    void targetAndPermission();
};

void NoticeLinkTest::targetAndPermission_data() {
    QTest::addColumn<QByteArray>("linkText");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("http") << QByteArray("http://www.velquor.by/upd/")
                          << QByteArray("http://www.velquor.by/upd/") << true;
    QTest::newRow("https in capitals")
        << QByteArray("HTTPS://velquor.by") << QByteArray("HTTPS://velquor.by") << true;
    QTest::newRow("ftp address") << QByteArray("ftp://files.velquor.by/a.zip")
                                 << QByteArray("ftp://files.velquor.by/a.zip") << true;
    QTest::newRow("www form unchanged")
        << QByteArray("www.velquor.by") << QByteArray("www.velquor.by") << true;
    QTest::newRow("ftp form") << QByteArray("Ftp.velquor.by") << QByteArray("Ftp.velquor.by") << true;
    QTest::newRow("e-mail gains mailto")
        << QByteArray("info@velquor.by") << QByteArray("mailto:info@velquor.by") << true;
    QTest::newRow("mailto already there, kept once")
        << QByteArray("mailto:info@velquor.by") << QByteArray("mailto:info@velquor.by") << true;
    QTest::newRow("scheme in capitals, kept")
        << QByteArray("MAILTO:info@velquor.by") << QByteArray("MAILTO:info@velquor.by") << true;
    QTest::newRow("web address with an @ in its path, no mailto")
        << QByteArray("https://vk.com/@velquor") << QByteArray("https://vk.com/@velquor") << true;
    QTest::newRow("www form with an @, no scheme: taken for e-mail")
        << QByteArray("www.velquor.by/@news") << QByteArray("mailto:www.velquor.by/@news") << true;
    QTest::newRow("file address") << QByteArray("file:///usr/share/doc/readme.txt")
                                  << QByteArray("file:///usr/share/doc/readme.txt") << false;
    QTest::newRow("local path") << QByteArray("/usr/bin/x.sh") << QByteArray("/usr/bin/x.sh") << false;
    QTest::newRow("home-relative path")
        << QByteArray("~/run.desktop") << QByteArray("~/run.desktop") << false;
    QTest::newRow("telnet") << QByteArray("telnet://host.example") << QByteArray("telnet://host.example")
                            << false;
    QTest::newRow("gopher") << QByteArray("gopher://host.example") << QByteArray("gopher://host.example")
                            << false;
    QTest::newRow("news") << QByteArray("news:comp.lang") << QByteArray("news:comp.lang") << false;
    QTest::newRow("scheme alone") << QByteArray("http://") << QByteArray("http://") << false;
    QTest::newRow("www. alone") << QByteArray("www.") << QByteArray("www.") << false;
    QTest::newRow("scheme not at the start")
        << QByteArray("x-http://velquor.by") << QByteArray("x-http://velquor.by") << false;
    QTest::newRow("empty") << QByteArray() << QByteArray() << false;
}

void NoticeLinkTest::targetAndPermission() {
    QFETCH(QByteArray, linkText);
    QFETCH(QByteArray, target);
    QFETCH(bool, allowed);
    QCOMPARE(NoticeLinkTarget(linkText), target);
    // A mismatch in the comparison above leaves the function, so here the expected target equals
    // the computed one.
    QCOMPARE(IsNoticeLinkAllowed(target), allowed);
}

QTEST_GUILESS_MAIN(NoticeLinkTest)
#include "NoticeLink_test.moc"
