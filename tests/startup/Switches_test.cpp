/*
 * Checks how Switches::parse() turns the argument list into six independent flags. Each row names
 * the flags that must be on, and parse() compares all six, so a flag set by mistake fails just as
 * a missing one does. Matching takes whole arguments, ignores ASCII case and skips whatever it
 * does not know.
 */
#include "startup/Switches.h"

#include <QTest>

class SwitchesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("given"); // the switches that must be on, by their letters

        QTest::newRow("nothing") << QStringList{} << "";
        QTest::newRow("/RU") << QStringList{"/RU"} << "ru";
        QTest::newRow("/ru lower case") << QStringList{"/ru"} << "ru";
        QTest::newRow("/Ru mixed case") << QStringList{"/Ru"} << "ru";
        QTest::newRow("-RU is no switch") << QStringList{"-RU"} << "";
        QTest::newRow("RU without slash") << QStringList{"RU"} << "";
        // Contradicting switches are both reported, in either order; choosing between them is left
        // to the caller.
        QTest::newRow("/RU /BY") << QStringList{"/RU", "/BY"} << "ru by";
        QTest::newRow("/BY /RU") << QStringList{"/BY", "/RU"} << "ru by";
        QTest::newRow("/B alone") << QStringList{"/B"} << "b";
        QTest::newRow("/B /BC") << QStringList{"/B", "/BC"} << "b bc";
        QTest::newRow("/BC /B") << QStringList{"/BC", "/B"} << "b bc";
        QTest::newRow("/BC is not /B") << QStringList{"/BC"} << "bc";
        QTest::newRow("/BY is not /B") << QStringList{"/BY"} << "by";
        // No prefix matching: neither /BC, /B nor any other switch may be found at the start of a
        // longer argument.
        QTest::newRow("/BCX is nothing") << QStringList{"/BCX"} << "";
        QTest::newRow("switch inside a longer argument") << QStringList{"/RU /BY"} << "";
        QTest::newRow("blank around a switch") << QStringList{" /RU"} << "";
        QTest::newRow("repeated switch") << QStringList{"/BC", "/bc", "/Bc"} << "bc";
        QTest::newRow("/noshadow") << QStringList{"/noshadow"} << "noshadow";
        QTest::newRow("/Reset among others") << QStringList{"file.txt", "/Reset", "--x"} << "reset";
        // Unicode case folding turns "ſ" into "s", so a general case-insensitive comparison would
        // accept these two.
        QTest::newRow("long s is not an S") << QStringList{"/NOſHADOW", "/REſET"} << "";
        QTest::newRow("Cyrillic look-alikes") << QStringList{"/ВС", "/ВY"} << "";
        QTest::newRow("everything at once")
            << QStringList{"/reset", "/bc", "/b", "/by", "/ru", "/NoShadow"} << "ru by b bc noshadow reset";
    }

    void parse() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, given);

        // Splitting into whole words keeps "b" from being found inside "by" or "bc". Skipping
        // empty parts turns "" into an empty list, so all flags are expected off.
        const QStringList on = given.split(' ', Qt::SkipEmptyParts);
        const Switches s = Switches::parse(arguments);
        QCOMPARE(s.ru, on.contains("ru"));
        QCOMPARE(s.by, on.contains("by"));
        QCOMPARE(s.b, on.contains("b"));
        QCOMPARE(s.bc, on.contains("bc"));
        QCOMPARE(s.noShadow, on.contains("noshadow"));
        QCOMPARE(s.reset, on.contains("reset"));
    }
};

QTEST_GUILESS_MAIN(SwitchesTest)
#include "Switches_test.moc"
