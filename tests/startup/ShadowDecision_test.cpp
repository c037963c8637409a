#include "startup/ShadowDecision.h"

#include <QTest>

class ShadowDecisionTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decide_data() {
        QTest::addColumn<bool>("noShadow");
        // Which probes would hit: k key, h hidden name, v virtual machine, d a desktop that cannot show
        // the shadow (no compositing manager, or windows that cannot place themselves).
        QTest::addColumn<QString>("hits");
        QTest::addColumn<bool>("off");
        QTest::addColumn<bool>("offKey");
        QTest::addColumn<QString>("asked"); // the probes that ran, in order

        QTest::newRow("ordinary machine") << false << "" << false << false << "khvd";
        QTest::newRow("switch alone") << true << "" << true << false << "khvd";
        QTest::newRow("shadow-off key stops the series") << false << "khvd" << true << true << "k";
        QTest::newRow("shadow-off key with switch") << true << "k" << true << true << "k";
        QTest::newRow("hidden name skips the rest") << false << "hvd" << true << false << "kh";
        QTest::newRow("virtual machine skips the desktop") << false << "vd" << true << false << "khv";
        QTest::newRow("switch and virtual machine") << true << "v" << true << false << "khv";
        QTest::newRow("desktop without compositor") << false << "d" << true << false << "khvd";
        QTest::newRow("switch and desktop") << true << "d" << true << false << "khvd";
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
        // The desktop probe answers whether it can show the shadow: a hit is a no.
        const auto desktop = [&] {
            ran += QLatin1Char('d');
            return !hits.contains(QLatin1Char('d'));
        };
        const ShadowFlags flags = DecideShadow(noShadow, probe('k'), probe('h'), probe('v'), desktop);
        QCOMPARE(flags.off, off);
        QCOMPARE(flags.offKey, offKey);
        QCOMPARE(ran, asked);
    }
};

QTEST_GUILESS_MAIN(ShadowDecisionTest)
#include "ShadowDecision_test.moc"
