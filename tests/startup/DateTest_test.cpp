/*
 * Runs DateTestPasses over a table of release years and clock years. The clock passes when its
 * year equals the release year or is later, and text that is no number counts as 2019. Qt Test
 * calls passes() once for each row of passes_data(), which fetches the columns by name and type.
 */
#include "startup/DateTest.h"

#include <QTest>

class DateTestTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void passes_data() {
        QTest::addColumn<QString>("releaseYear");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<bool>("passes");

        QTest::newRow("clock a year before the release") << "2019" << 2018 << false;
        QTest::newRow("clock in the release year") << "2019" << 2019 << true;
        QTest::newRow("clock after the release") << "2020" << 2031 << true;
        QTest::newRow("no number stands for 2019, clock 2018") << "20x9" << 2018 << false;
        QTest::newRow("no number stands for 2019, clock 2019") << "20x9" << 2019 << true;
        QTest::newRow("empty stands for 2019, clock 2018") << "" << 2018 << false;
        QTest::newRow("empty stands for 2019, clock 2019") << "" << 2019 << true;
        QTest::newRow("hexadecimal is no number") << "7E3" << 2018 << false;
        // Both sides are 16-bit unsigned numbers: a negative release year is a very late one.
        QTest::newRow("negative release year") << "-1" << 2031 << false;
        // The low 16 bits remain: 70000 - 65536 = 4464, so clock 4464 is just late enough and 4463
        // is not.
        QTest::newRow("release year beyond 16 bits wraps") << "70000" << 4464 << true;
        QTest::newRow("release year beyond 16 bits wraps, one short") << "70000" << 4463 << false;
    }

    void passes() {
        QFETCH(QString, releaseYear);
        QFETCH(int, currentYear);
        QFETCH(bool, passes);

        QCOMPARE(DateTestPasses(releaseYear, currentYear), passes);
    }
};

QTEST_GUILESS_MAIN(DateTestTest)
#include "DateTest_test.moc"
