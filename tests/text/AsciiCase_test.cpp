/*
 * Checks that UpperAscii raises a to z and leaves other characters as they are, on a QString and
 * on its UTF-8 bytes from the same rows.
 */
#include "text/AsciiCase.h"

#include <QTest>

class AsciiCaseTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void upperAscii_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upper");

        QTest::newRow("ASCII letters") << "/NoShadow"
                                       << "/NOSHADOW";
        // The backtick (0x60) and the brace (0x7B) sit just outside a (0x61) to z (0x7A). A range
        // one too wide would subtract 0x20 and give "@" or "[".
        QTest::newRow("letters around the alphabet's ends") << "`az{"
                                                            << "`AZ{";
        QTest::newRow("Cyrillic stays") << "/ру"
                                        << "/ру";
        QTest::newRow("Latin-1 stays") << "/bé"
                                       << "/Bé";
        // Full Unicode upper-casing turns this letter into a plain I, and the long s below into S,
        // so either could then match an ASCII name.
        QTest::newRow("dotless i stays") << "/ı"
                                         << "/ı";
        QTest::newRow("long s stays") << "ſ"
                                      << "ſ";
    }

    void upperAscii() {
        QFETCH(QString, text);
        QFETCH(QString, upper);

        QCOMPARE(UpperAscii(text), upper);
        // The byte form treats every byte above 0x7F as a character of its own and leaves it alone.
        QCOMPARE(UpperAscii(text.toUtf8()), upper.toUtf8());
    }
};

QTEST_GUILESS_MAIN(AsciiCaseTest)
#include "AsciiCase_test.moc"
