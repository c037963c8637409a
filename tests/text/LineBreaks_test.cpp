/*
 * Checks that NormaliseLineBreaks turns CR LF, a lone CR and a lone LF into one LF each, without
 * losing empty lines or breaks at the ends.
 */
#include "text/LineBreaks.h"

#include <QTest>

class LineBreaksTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalise_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");

        QTest::newRow("no break") << "one line"
                                  << "one line";
        QTest::newRow("CR LF is one break") << "a\r\nb"
                                            << "a\nb";
        QTest::newRow("lone CR") << "a\rb"
                                 << "a\nb";
        QTest::newRow("lone LF") << "a\nb"
                                 << "a\nb";
        // Only a CR directly followed by an LF forms a pair. Here the LF comes first, so each of
        // the two stands alone.
        QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                             << "a\n\nb";
        // The first CR has no LF after it and is a break by itself; the second joins the LF. Three
        // characters become two breaks.
        QTest::newRow("CR CR LF is two breaks") << "a\r\r\nb"
                                                << "a\n\nb";
        QTest::newRow("break at both ends") << "\r\na\r"
                                            << "\na\n";
        QTest::newRow("empty") << ""
                               << "";
    }

    void normalise() {
        QFETCH(QString, text);
        QFETCH(QString, normalised);

        QCOMPARE(NormaliseLineBreaks(text), normalised);
    }
};

QTEST_GUILESS_MAIN(LineBreaksTest)
#include "LineBreaks_test.moc"
