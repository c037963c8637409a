#include "controls/FontDatabaseWarmUp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace {

/// The tip line's font as the stored forms name it, which the program maps onto Liberation Sans.
QFont StoredTipFont() {
    QFont font(QStringLiteral("ARIAL.TTF"));
    font.setPixelSize(12);
    return font;
}

} // namespace

class FontDatabaseWarmUpTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    }

    // The database filled on the thread serves the main thread: the tip font is the substitute's face.
    void fillsTheDatabaseForTheTipFont() {
        FontDatabaseWarmUp warmUp;
        warmUp.FillDatabase(StoredTipFont());
        warmUp.WaitForDatabase();
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
        QCOMPARE(QFontInfo(StoredTipFont()).family(), QStringLiteral("Liberation Sans"));
    }

    // The thread reads fontconfig's configuration at once and then waits to be told more: a start that
    // ends before the application object exists, or a fill asked after the wait, must not leave it waiting
    // (the test would hang until its time limit).
    void endsWhenNeverFilled_data() {
        QTest::addColumn<bool>("waitFirst");
        QTest::addColumn<bool>("fillAfterWait");
        QTest::newRow("ended without a word") << false << false;
        QTest::newRow("waited for, never filled") << true << false;
        QTest::newRow("filled after the wait: nothing more") << true << true;
    }

    void endsWhenNeverFilled() {
        QFETCH(bool, waitFirst);
        QFETCH(bool, fillAfterWait);
        auto warmUp = std::make_unique<FontDatabaseWarmUp>();
        if (waitFirst)
            warmUp->WaitForDatabase();
        if (fillAfterWait)
            warmUp->FillDatabase(StoredTipFont());
        warmUp.reset();
        QVERIFY(!warmUp);
    }
};

QTEST_MAIN(FontDatabaseWarmUpTest)
#include "FontDatabaseWarmUp_test.moc"
