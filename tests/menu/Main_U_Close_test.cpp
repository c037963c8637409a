#include "menu/LaunchFixture.h"
#include "menu/MenuFixture.h"
#include "shadow/Shadow_U.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

// Closing the window ends the application's event loop for good, so these cases live in a process of
// their own and wait on nothing after a close. The one case that waits in an event loop (the launcher's
// wait) therefore runs first.
class MainUCloseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void closeWhileTrainingProgramRunsHidesAndWaits();
    void closeButtonRelease_data();
    void closeButtonRelease();
    void exitButtonCloses();
};

void MainUCloseTest::initTestCase() {
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
}

// A close asked for by the system while the training program runs (the buttons are off then) takes the
// menu and its shadow out of sight at once, keeps the launch marker as it is until the training program
// ends, and closes then.
void MainUCloseTest::closeWhileTrainingProgramRunsHidesAndWaits() {
    QTemporaryDir folder;
    QVERIFY(QDir::setCurrent(folder.path()));
    writeStandIn(folder.path(), 0.8);
    MenuFixture menu(0, false, true);
    menu.showReady();
    TARFrm& form = *menu.form;
    TShadowFrm& shadow = *menu.shadow;
    shadow.show();
    armMarker(true);

    bool visibleAfterClose = true;
    bool shadowVisibleAfterClose = true;
    std::optional<uint32_t> runningAfterClose;
    QTimer::singleShot(300, [&] {
        form.close();
        visibleAfterClose = form.isVisible();
        shadowVisibleAfterClose = shadow.isVisible();
        runningAfterClose = markerValue(HiddenNames::launchRunningValue());
    });
    form.StartTrainingProgram();

    QVERIFY(!visibleAfterClose);
    QVERIFY(!shadowVisibleAfterClose);
    QCOMPARE(runningAfterClose, std::optional<uint32_t>(1));
    QVERIFY(QFile::exists("args.txt"));
    QVERIFY(!form.isVisible());
    QCOMPARE(markerValue(HiddenNames::launchArmedValue()), std::optional<uint32_t>(1));
    QCOMPARE(markerValue(HiddenNames::launchRunningValue()), std::nullopt);
}

void MainUCloseTest::closeButtonRelease_data() {
    QTest::addColumn<QPoint>("release"); // relative to the close button
    QTest::addColumn<bool>("viaOutside");
    QTest::addColumn<bool>("closes");
    QTest::newRow("inside") << QPoint(40, 18) << false << true;
    QTest::newRow("right edge") << QPoint(93, 18) << false << true;
    QTest::newRow("bottom edge") << QPoint(40, 36) << false << true;
    QTest::newRow("one past the bottom edge") << QPoint(40, 37) << false << false;
    QTest::newRow("outside to the left") << QPoint(-30, 18) << false << false;
    QTest::newRow("off and back onto it") << QPoint(40, 18) << true << true;
}

void MainUCloseTest::closeButtonRelease() {
    QFETCH(QPoint, release);
    QFETCH(bool, viaOutside);
    QFETCH(bool, closes);
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    const QPoint origin = form.ImgClose->BoundsRect().topLeft();

    menu.hover(origin + QPoint(40, 18));
    QTest::mousePress(&form, Qt::LeftButton, {}, origin + QPoint(40, 18));
    if (viaOutside) {
        menu.hover(origin + QPoint(-40, 60));
        QCOMPARE(form.ImgClose->Picture(), MenuFixture::cell(form.PNGCells_Close_RU, 1, 1));
    }
    menu.hover(origin + release);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, origin + release);

    QCOMPARE(!form.isVisible(), closes);
    if (!closes)
        QCOMPARE(form.ImgClose->Picture(), MenuFixture::cell(form.PNGCells_Close_RU, 1, 1));
}

void MainUCloseTest::exitButtonCloses() {
    MenuFixture menu;
    menu.showReady();
    QTest::mouseClick(menu.form.get(), Qt::LeftButton, {}, menu.form->ImgMM_Exit->BoundsRect().center());
    QVERIFY(!menu.form->isVisible());
}

QTEST_MAIN(MainUCloseTest)
#include "Main_U_Close_test.moc"
