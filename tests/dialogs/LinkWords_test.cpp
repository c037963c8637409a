/*
 * Checks four predicates about single words of text: which characters separate words, which words
 * look like a web address, which look like an e-mail address, and which count as a link. Each
 * check is a pair: the function ending in _data fills a table of inputs and expected results, and
 * its partner runs once per row and compares. The first three pairs pin the parts down separately,
 * and the last covers the extra demand for a full stop that a prefix alone does not meet. The rows
 * share no state, so they can be reordered or extended freely.
 */
#include "dialogs/LinkWords.h"

#include <QTest>

class LinkWordsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void delimiters_data();
    void delimiters();
    void webAddress_data();
    void webAddress();
    void emailAddress_data();
    void emailAddress();
    void linkWord_data();
    void linkWord();
};

void LinkWordsTest::delimiters_data() {
    QTest::addColumn<QString>("characters");
    // One flag covers the whole string of a row, so a row must hold delimiters only or
    // non-delimiters only.
    QTest::addColumn<bool>("delimiter");

    QTest::newRow("the listed ASCII codes") << QStringLiteral(" \"'(),;<>") << true;
    QTest::newRow("the four 8-bit quotation codes")
        << QStringView(u"\u0091\u0092\u0093\u0094").toString() << true;
    QTest::newRow("typographic quotation marks") << QString::fromUtf8("‘’“”") << true;
    QTest::newRow("punctuation inside words") << QStringLiteral(".:/!?-_@&=#%+~|\\") << false;
    QTest::newRow("other brackets") << QStringLiteral("[]{}") << false;
    QTest::newRow("tab, line breaks, no-break space") << QStringView(u"\t\r\n\u00A0").toString() << false;
    QTest::newRow("other quotation marks") << QString::fromUtf8("«»„‚‹›") << false;
    // These codes sit right beside the accepted ones, U+0091 to U+0094, U+2018, U+2019, U+201C and
    // U+201D, so a range that reaches one too far fails here.
    QTest::newRow("neighbours of the quotation codes")
        << QStringView(u"\u0090\u0095\u2017\u201A\u201B\u201E").toString() << false;
    QTest::newRow("letters and digits") << QString::fromUtf8("aZ09ЖўІ") << false;
}

void LinkWordsTest::delimiters() {
    QFETCH(QString, characters);
    QFETCH(bool, delimiter);
    // Tests one UTF-16 unit at a time and prints the failing code in hex, because several of these
    // characters are invisible in a log.
    for (const QChar c : std::as_const(characters))
        QVERIFY2(IsWordDelimiter(c.unicode()) == delimiter, qPrintable(QString::number(c.unicode(), 16)));
}

void LinkWordsTest::webAddress_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("web");

    QTest::newRow("http") << "http://www.velquor.by" << true;
    QTest::newRow("https") << "https://vk.com/velquor.pdd" << true;
    QTest::newRow("ftp scheme") << "ftp://files.velquor.by" << true;
    QTest::newRow("file") << "file://server/share" << true;
    QTest::newRow("gopher") << "gopher://x" << true;
    QTest::newRow("mailto") << "mailto:info@velquor.by" << true;
    QTest::newRow("news") << "news:comp.lang" << true;
    QTest::newRow("telnet") << "telnet:host" << true;
    QTest::newRow("wais") << "wais:x" << true;
    QTest::newRow("www") << "www.velquor.by" << true;
    QTest::newRow("ftp host") << "ftp.velquor.by" << true;
    QTest::newRow("capitals") << "HTTP://WWW.VELQUOR.BY" << true;
    QTest::newRow("mixed case") << "Www.Velquor.By" << true;
    QTest::newRow("one character after the prefix") << "www.x" << true;
    QTest::newRow("bare www.") << "www." << false;
    QTest::newRow("bare http://") << "http://" << false;
    QTest::newRow("bare ftp.") << "FTP." << false;
    QTest::newRow("prefix not at the start") << "xhttp://www.velquor.by" << false;
    QTest::newRow("no prefix") << "velquor.by" << false;
    QTest::newRow("missing slash") << "http:/www.velquor.by" << false;
    QTest::newRow("www without its full stop") << "wwwvelquor" << false;
    QTest::newRow("empty") << "" << false;
    // Only ASCII letters compare without case: the long s does not stand for an s.
    QTest::newRow("long s is no s") << QString::fromUtf8("httpſ://velquor.by") << false;
}

void LinkWordsTest::webAddress() {
    QFETCH(QString, word);
    QFETCH(bool, web);
    QCOMPARE(IsWebAddress(word), web);
}

void LinkWordsTest::emailAddress_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("email");

    QTest::newRow("plain") << "info@velquor.by" << true;
    QTest::newRow("full stop before the at sign only") << "first.last@velquor" << false;
    QTest::newRow("second at sign before the full stop") << "a@b@c.by" << false;
    QTest::newRow("full stop before a second at sign") << "a@b.c@d" << true;
    QTest::newRow("at sign first") << "@velquor.by" << true;
    QTest::newRow("full stop right after the at sign") << "a@.by" << true;
    QTest::newRow("ends at the at sign") << "velquor.by@" << false;
    QTest::newRow("no at sign") << "velquor.by" << false;
    QTest::newRow("empty") << "" << false;
}

void LinkWordsTest::emailAddress() {
    QFETCH(QString, word);
    QFETCH(bool, email);
    QCOMPARE(IsEmailAddress(word), email);
}

void LinkWordsTest::linkWord_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("link");

    QTest::newRow("web address") << "www.velquor.by" << true;
    QTest::newRow("e-mail address") << "info@velquor.by" << true;
    // Begins with a known prefix and has text after it, yet is no link: a link word needs a full
    // stop as well.
    QTest::newRow("prefix without a full stop") << "http://localhost/" << false;
    QTest::newRow("mailto without a full stop") << "mailto:someone" << false;
    // The opposite case: a full stop, but neither a prefix nor an at sign.
    QTest::newRow("file name with an extension") << "Readme.txt" << false;
    QTest::newRow("sentence-final full stop counts") << "http://localhost." << true;
}

void LinkWordsTest::linkWord() {
    QFETCH(QString, word);
    QFETCH(bool, link);
    QCOMPARE(IsLinkWord(word), link);
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(LinkWordsTest)
#include "LinkWords_test.moc"
