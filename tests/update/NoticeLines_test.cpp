/*
 * Checks the two byte-level steps beneath the notice's rules: splitting a text into lines and
 * trimming one line. Splitting ends a line at CR, LF or CR LF, stops at the first NUL and leaves
 * blanks alone. Trimming then works on the ends of a single line, where NUL is just another blank.
 */
#include "update/NoticeLines.h"

#include <QTest>

using Lines = QList<QByteArray>;

class NoticeLinesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitsAtEveryKindOfBreak_data();
    void splitsAtEveryKindOfBreak();
    void trimsOnlyControlsAndBlanks_data();
    void trimsOnlyControlsAndBlanks();
};

void NoticeLinesTest::splitsAtEveryKindOfBreak_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Lines>("lines");

    QTest::newRow("nothing") << QByteArray() << Lines{};
    QTest::newRow("one line without a break") << QByteArray("@") << Lines{"@"};
    QTest::newRow("a final CR LF makes no extra line") << QByteArray("@\r\n") << Lines{"@"};
    QTest::newRow("a final LF makes no extra line") << QByteArray("@\n") << Lines{"@"};
    QTest::newRow("a final CR makes no extra line") << QByteArray("@\r") << Lines{"@"};
    QTest::newRow("CR, LF and CR LF each end a line")
        << QByteArray("a\rb\nc\r\nd") << Lines{"a", "b", "c", "d"};
    // A CR joins only an LF that follows it. In this order the two are separate breaks with an
    // empty line between them.
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << Lines{"a", "", "b"};
    QTest::newRow("CR CR LF is two breaks") << QByteArray("a\r\r\nb") << Lines{"a", "", "b"};
    // A break ends a line and does not begin one: the first ends "a", the second ends an empty
    // line, and nothing follows.
    QTest::newRow("an empty line before the final break") << QByteArray("a\n\n") << Lines{"a", ""};
    QTest::newRow("a lone break is one empty line") << QByteArray("\n") << Lines{""};
    QTest::newRow("two empty lines") << QByteArray("\r\n\r\n") << Lines{"", ""};
    QTest::newRow("NUL ends the text") << QByteArray("a\nb\0c\nd", 7) << Lines{"a", "b"};
    // No character stands between the break and the NUL, so no line is started. In the row above,
    // the "b" before the NUL is kept as a line.
    QTest::newRow("NUL right after a break") << QByteArray("a\n\0\nb", 5) << Lines{"a"};
    QTest::newRow("NUL first") << QByteArray("\0@\n", 3) << Lines{};
    // The last line has no break after it but is still returned, since it has content, if only a
    // tab.
    QTest::newRow("lines keep their blanks") << QByteArray(" @ \n\t") << Lines{" @ ", "\t"};
}

void NoticeLinesTest::splitsAtEveryKindOfBreak() {
    QFETCH(QByteArray, text);
    QFETCH(Lines, lines);
    QCOMPARE(SplitNoticeLines(text), lines);
}

void NoticeLinesTest::trimsOnlyControlsAndBlanks_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("trimmed");

    QTest::newRow("blanks and a tab") << QByteArray("  \t@ \t") << QByteArray("@");
    // DEL (0x7F) lies above the blank and stops the trimming from the right, so only 0x1E and 0x20
    // behind it are removed.
    QTest::newRow("controls from 0x01 to 0x1F, not DEL")
        << QByteArray("\x01\x02\x1f@\x7f\x1e\x20") << QByteArray("@\x7f");
    QTest::newRow("NUL is a blank too") << QByteArray("\0@\0", 3) << QByteArray("@");
    QTest::newRow("blanks inside stay") << QByteArray(" NO_SHOW = 1 ") << QByteArray("NO_SHOW = 1");
    QTest::newRow("a byte order mark stays") << QByteArray("\xef\xbb\xbf@") << QByteArray("\xef\xbb\xbf@");
    // 0xA0 is negative where char is signed. A plain comparison with the blank would trim it
    // there, and the bytes of the byte order mark above too, so the bytes have to be compared as
    // unsigned.
    QTest::newRow("the no-break space of code page 1251 stays")
        << QByteArray("\xa0@\xa0") << QByteArray("\xa0@\xa0");
    QTest::newRow("blanks only") << QByteArray(" \t ") << QByteArray();
    QTest::newRow("nothing") << QByteArray() << QByteArray();
}

void NoticeLinesTest::trimsOnlyControlsAndBlanks() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, trimmed);
    QCOMPARE(TrimNoticeLine(line), trimmed);
}

QTEST_GUILESS_MAIN(NoticeLinesTest)
#include "NoticeLines_test.moc"
