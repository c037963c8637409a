#include "controls/FontDatabaseWarmUp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>
#include <atomic>
#include <optional>
#include <thread>

namespace {

/// The tip line's font as the stored forms name it, which the program maps onto Liberation Sans.
QFont StoredTipFont() {
    QFont font(QStringLiteral("ARIAL.TTF"));
    font.setPixelSize(12);
    return font;
}

enum class Before { Nothing, Filled, NoWarmUp, NoMoreWork, EndedUnfilled, EndedFilled };

} // namespace

Q_DECLARE_METATYPE(Before)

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

    // Work given to the warm-up runs on its thread once the database is filled, all of it before the
    // warm-up ends, however long after the fill it comes; where no thread will run it, it is refused, not
    // left.
    void runsGivenWork_data() {
        QTest::addColumn<Before>("before");
        QTest::addColumn<bool>("taken");
        QTest::newRow("given before the fill") << Before::Nothing << true;
        QTest::newRow("given after the fill") << Before::Filled << true;
        QTest::newRow("no warm-up runs") << Before::NoWarmUp << false;
        QTest::newRow("told that no more work comes") << Before::NoMoreWork << false;
        QTest::newRow("ended without a fill") << Before::EndedUnfilled << false;
        QTest::newRow("ended after its fill") << Before::EndedFilled << false;
    }

    void runsGivenWork() {
        QFETCH(Before, before);
        QFETCH(bool, taken);
        std::optional<FontDatabaseWarmUp> warmUp;
        if (before != Before::NoWarmUp)
            warmUp.emplace();
        if (before == Before::Filled || before == Before::EndedFilled)
            warmUp->FillDatabase(StoredTipFont());
        if (before == Before::NoMoreWork)
            warmUp->NoMoreWork();
        if (before == Before::EndedUnfilled || before == Before::EndedFilled)
            warmUp->WaitForDatabase();

        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<int> ranHere{0};
        std::atomic<int> ranElsewhere{0};
        std::atomic<bool> familyKnown{false};
        auto work = [&] {
            ++(std::this_thread::get_id() == caller ? ranHere : ranElsewhere);
            // The database the thread filled knows the family.
            familyKnown = QFontDatabase::families().contains(QStringLiteral("Liberation Sans"));
        };
        QCOMPARE(FontDatabaseWarmUp::RunWithFonts(work), taken);
        // Given twice, the work runs twice.
        QCOMPARE(FontDatabaseWarmUp::RunWithFonts(work), taken);
        if (warmUp) {
            warmUp->FillDatabase(StoredTipFont());
            warmUp->WaitForDatabase();
        }
        QCOMPARE(ranHere.load(), 0);
        QCOMPARE(ranElsewhere.load(), taken ? 2 : 0);
        QCOMPARE(familyKnown.load(), taken);
        warmUp.reset();
        QVERIFY(!FontDatabaseWarmUp::RunWithFonts(work));
    }
};

QTEST_MAIN(FontDatabaseWarmUpTest)
#include "FontDatabaseWarmUp_test.moc"
