#include "startup/ShadowDecision.h"

#include <QTest>

class ShadowDecisionTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decide_data() {
        QTest::addColumn<bool>("noShadow");
        QTest::addColumn<QString>("hits"); // which probes would hit: k key, h hidden name, v virtual machine
        QTest::addColumn<bool>("off");
        QTest::addColumn<bool>("offKey");
        QTest::addColumn<QString>("asked"); // the probes that ran, in order

        QTest::newRow("ordinary machine") << false << "" << false << false << "khv";
        QTest::newRow("switch alone") << true << "" << true << false << "khv";
        QTest::newRow("shadow-off key stops the series") << false << "khv" << true << true << "k";
        QTest::newRow("shadow-off key with switch") << true << "k" << true << true << "k";
        QTest::newRow("hidden name skips the machine probe") << false << "hv" << true << false << "kh";
        QTest::newRow("virtual machine") << false << "v" << true << false << "khv";
        QTest::newRow("switch and virtual machine") << true << "v" << true << false << "khv";
    }

    void decide() {
        QFETCH(bool, noShadow);
        QFETCH(QString, hits);
        QFETCH(bool, off);
        QFETCH(bool, offKey);
        QFETCH(QString, asked);

        QString ran;
        auto probe = [&](char name) {
            return [&, name] {
                ran += QLatin1Char(name);
                return hits.contains(QLatin1Char(name));
            };
        };
        const ShadowFlags flags = DecideShadow(noShadow, probe('k'), probe('h'), probe('v'));
        QCOMPARE(flags.off, off);
        QCOMPARE(flags.offKey, offKey);
        QCOMPARE(ran, asked);
    }
};

QTEST_GUILESS_MAIN(ShadowDecisionTest)
#include "ShadowDecision_test.moc"
