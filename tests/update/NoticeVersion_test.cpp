/*
 * Pins down how versions are cut into fields and when a notice counts as newer than the installed
 * program. The first pair of functions tests DotField, which returns the n-th non-empty run
 * between full stops; the second tests IsNewerVersion, whose rows rest on the same way of
 * counting. A notice is newer when its first field is not below the installed one and its third is
 * greater, with those four fields being positive decimal numbers.
 */
#include "update/NoticeVersion.h"

#include <QTest>

class NoticeVersionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dotFieldCountsNonEmptyRuns_data();
    void dotFieldCountsNonEmptyRuns();
    void newerMeansOrderedFirstFieldsAndAGreaterThird_data();
    void newerMeansOrderedFirstFieldsAndAGreaterThird();
};

void NoticeVersionTest::dotFieldCountsNonEmptyRuns_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("first") << QByteArray("18.1.4") << 1 << QByteArray("18");
    QTest::newRow("third") << QByteArray("18.1.4") << 3 << QByteArray("4");
    QTest::newRow("beyond the last") << QByteArray("18.1.4") << 4 << QByteArray();
    // The non-empty runs are 18, 1 and 4, so field 3 is 4. Counting the empty runs as well would
    // make 18 the third field.
    QTest::newRow("empty runs do not count") << QByteArray("..18..1.4.") << 3 << QByteArray("4");
    QTest::newRow("no full stop at all") << QByteArray("v18 beta") << 1 << QByteArray("v18 beta");
    QTest::newRow("full stops only") << QByteArray("...") << 1 << QByteArray();
    QTest::newRow("nothing") << QByteArray() << 1 << QByteArray();
    // Numbering starts at 1; 0 gives an empty result, just as a number past the end does.
    QTest::newRow("field 0 does not exist") << QByteArray("18.1.4") << 0 << QByteArray();
}

void NoticeVersionTest::dotFieldCountsNonEmptyRuns() {
    QFETCH(QByteArray, text);
    QFETCH(int, n);
    QFETCH(QByteArray, field);
    QCOMPARE(DotField(text, n), field);
}

void NoticeVersionTest::newerMeansOrderedFirstFieldsAndAGreaterThird_data() {
    QTest::addColumn<QByteArray>("installed");
    QTest::addColumn<QByteArray>("notice");
    QTest::addColumn<bool>("newer");

    QTest::newRow("greater third field") << QByteArray("18.1.4") << QByteArray("18.1.5") << true;
    QTest::newRow("equal") << QByteArray("18.1.4") << QByteArray("18.1.4") << false;
    QTest::newRow("smaller third field") << QByteArray("18.1.4") << QByteArray("18.1.3") << false;
    QTest::newRow("the second field is never looked at")
        << QByteArray("18.1.4") << QByteArray("18.0.5") << true;
    QTest::newRow("a greater second field alone is nothing")
        << QByteArray("18.1.4") << QByteArray("18.9.4") << false;
    // Both conditions must hold: 19 is above 18, but 4 is not above 4, so even a new first number
    // is not enough.
    QTest::newRow("a greater first field with an equal third")
        << QByteArray("18.1.4") << QByteArray("19.1.4") << false;
    QTest::newRow("a greater first field with a smaller third")
        << QByteArray("18.1.4") << QByteArray("19.0.3") << false;
    QTest::newRow("greater first and third fields") << QByteArray("18.1.4") << QByteArray("19.1.5") << true;
    QTest::newRow("a smaller first field") << QByteArray("18.1.4") << QByteArray("17.1.9") << false;
    // The third non-empty field is 5, which beats 4. If the gap counted, the third field would be
    // 1 and the answer false.
    QTest::newRow("an empty field between full stops does not count")
        << QByteArray("18.1.4") << QByteArray("18..1.5") << true;
    // Here the installed third field is 4 and 2 does not beat it. Counting the gap would make it 1
    // and turn the answer to true.
    QTest::newRow("nor in the installed version") << QByteArray("18..1.4") << QByteArray("18.1.2") << false;
    QTest::newRow("a notice with two fields") << QByteArray("18.1.4") << QByteArray("18.5") << false;
    QTest::newRow("an installed version with two fields")
        << QByteArray("18.1") << QByteArray("18.1.5") << false;
    // Zero is treated like a field that is no number. By order alone this row would be true, as 0
    // is not below 0 and 5 is above 4.
    QTest::newRow("first fields zero") << QByteArray("0.1.4") << QByteArray("0.1.5") << false;
    QTest::newRow("the installed third field zero") << QByteArray("18.1.0") << QByteArray("18.1.5") << false;
    QTest::newRow("the notice's third field zero") << QByteArray("18.1.4") << QByteArray("19.1.0") << false;
    QTest::newRow("a third field that is no number")
        << QByteArray("18.1.4") << QByteArray("18.1.5b") << false;
    QTest::newRow("a first field that is no number")
        << QByteArray("18.1.4") << QByteArray("v18.1.5") << false;
    QTest::newRow("the installed version no number")
        << QByteArray("eighteen.1.4") << QByteArray("18.1.5") << false;
    // 4294967301 is 2^32 + 5, so a conversion that wrapped round would see 5 and call the notice
    // newer. Overflow has to count as no number.
    QTest::newRow("a number too large for 32 bits")
        << QByteArray("18.1.4") << QByteArray("18.1.4294967301") << false;
    // 018 must be read as 18 and 05 as 5; a conversion that took a leading zero for octal would
    // fail on the digit 8.
    QTest::newRow("leading zeros are still decimal")
        << QByteArray("18.1.4") << QByteArray("018.1.05") << true;
    // Many number parsers skip leading blanks and would read 5 here, which would make the notice
    // newer.
    QTest::newRow("a blank inside a field is no number")
        << QByteArray("18.1.4") << QByteArray("18.1. 5") << false;
    QTest::newRow("a fourth field is never looked at")
        << QByteArray("18.1.4.7") << QByteArray("18.1.4.9") << false;
    QTest::newRow("no installed version") << QByteArray() << QByteArray("18.1.5") << false;
}

void NoticeVersionTest::newerMeansOrderedFirstFieldsAndAGreaterThird() {
    QFETCH(QByteArray, installed);
    QFETCH(QByteArray, notice);
    QFETCH(bool, newer);
    QCOMPARE(IsNewerVersion(installed, notice), newer);
}

QTEST_GUILESS_MAIN(NoticeVersionTest)
#include "NoticeVersion_test.moc"
