/*
 * Checks the rule by which an installation leaves out days of the month according to its parity,
 * and how that parity is taken from a machine identifier. The first test gives IsSkipDay a day and
 * a parity: a day is skipped when both are odd or both are even. The second gives
 * ParityOfMachineId an identifier, whose last hexadecimal digit decides.
 */
#include "update/SkipDay.h"

#include <QTest>

// Qt Test keeps table cells as QVariant, so the enum must be a known metatype before addColumn and
// QFETCH can use it.
Q_DECLARE_METATYPE(Parity)

class SkipDayTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void skipsDaysOfTheInstallationsParity_data();
    void skipsDaysOfTheInstallationsParity();
    void parityIsTheMachineIdsLastHexDigit_data();
    void parityIsTheMachineIdsLastHexDigit();
};

void SkipDayTest::skipsDaysOfTheInstallationsParity_data() {
    QTest::addColumn<Parity>("parity");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("skipped");

    QTest::newRow("odd installation, the 1st") << Parity::Odd << 1 << true;
    QTest::newRow("odd installation, the 2nd") << Parity::Odd << 2 << false;
    QTest::newRow("odd installation, the 30th") << Parity::Odd << 30 << false;
    QTest::newRow("odd installation, the 31st") << Parity::Odd << 31 << true;
    QTest::newRow("even installation, the 1st") << Parity::Even << 1 << false;
    QTest::newRow("even installation, the 2nd") << Parity::Even << 2 << true;
    QTest::newRow("even installation, the 30th") << Parity::Even << 30 << true;
    QTest::newRow("even installation, the 31st") << Parity::Even << 31 << false;
    QTest::newRow("no day counts as the 1st, odd") << Parity::Odd << 0 << true;
    QTest::newRow("no day counts as the 1st, even") << Parity::Even << 0 << false;
    // 32 is even and would be skipped here if taken as it stands; replaced by 1 it is odd, so the
    // even installation does not skip.
    QTest::newRow("day 32 counts as the 1st") << Parity::Even << 32 << false;
    // The same replacement shows from the other side: -2 is even, yet the odd installation skips.
    QTest::newRow("a negative day counts as the 1st") << Parity::Odd << -2 << true;
}

void SkipDayTest::skipsDaysOfTheInstallationsParity() {
    QFETCH(Parity, parity);
    QFETCH(int, day);
    QFETCH(bool, skipped);
    QCOMPARE(IsSkipDay(day, parity), skipped);
}

void SkipDayTest::parityIsTheMachineIdsLastHexDigit_data() {
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<Parity>("parity");

    QTest::newRow("ends in 4") << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda4") << Parity::Even;
    QTest::newRow("ends in 5") << QByteArray("3d1219c7c4c5404aaa1f6d2a48adfda5") << Parity::Odd;
    QTest::newRow("ends in 0") << QByteArray("10") << Parity::Even;
    // Letters count by their value: b is 11 and so odd, while E below is 14 and so even.
    QTest::newRow("ends in b") << QByteArray("0b") << Parity::Odd;
    QTest::newRow("ends in upper-case E") << QByteArray("0E") << Parity::Even;
    QTest::newRow("ends in upper-case F") << QByteArray("0F") << Parity::Odd;
    QTest::newRow("no identifier counts as odd") << QByteArray() << Parity::Odd;
    // The last character, z, is no hexadecimal digit, so the result falls back to odd as it does
    // for an empty identifier.
    QTest::newRow("not hexadecimal counts as odd") << QByteArray("3d1219c7-z") << Parity::Odd;
}

void SkipDayTest::parityIsTheMachineIdsLastHexDigit() {
    QFETCH(QByteArray, id);
    QFETCH(Parity, parity);
    QCOMPARE(ParityOfMachineId(id), parity);
}

QTEST_GUILESS_MAIN(SkipDayTest)
#include "SkipDay_test.moc"
