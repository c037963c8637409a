/*
 * Starts the training program from the menu and checks its arguments and folder, the state of the
 * menu, the starting animation and the launch marker. Each test has a temporary current directory,
 * into which writeStandIn() puts a QUELM32.EXE that leaves text files about its run; tests that
 * skip this call get a missing or refused program. StartTrainingProgram() returns after the run or
 * the message is over but keeps events flowing, so whatever must be seen in between is sampled by
 * timers set up before the call and stored in locals.
 */
#include "menu/LaunchFixture.h"
#include "menu/MenuFixture.h"

#include "common/TextFiles.h"

#include "session/HiddenNames.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

namespace {
QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// Joins the texts of all labels in the dialog, nested ones included. The callers search the result
// with contains(), so neither label order nor extra labels matter.
QString textOf(QWidget* dialog) {
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts.join('\n');
}
} // namespace

class MainULaunchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void commandLineAndFolder_data();
    void commandLineAndFolder();
    void menuLivesWhileWaiting();
    void noticeDuringRunLeavesMenuOff();
    void startingAnimationFrames();
    void startingAnimationStopsByItself();
    void missingProgramWarns_data();
    void missingProgramWarns();
    void armedMarkerFlipsAroundTheRun();
    void disarmedMarkerIsLeftAlone();
    void refusedStart_data();
    void refusedStart();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};

void MainULaunchTest::initTestCase() {
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
}

// Runs before every test and data row. The new folder is empty, so a program or output file from
// an earlier row cannot be picked up.
void MainULaunchTest::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(m_folder->path()));
}

void MainULaunchTest::commandLineAndFolder_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("arguments");
    // The arguments are what the program receives after splitting, so the double space before the
    // first switch leaves no empty entry here.
    QTest::newRow("Russian, AB") << 0 << 1 << QStringList{};
    QTest::newRow("Belarusian, AB") << 1 << 1 << QStringList{"/BY"};
    QTest::newRow("Russian, BC") << 0 << 2 << QStringList{"/BC"};
    QTest::newRow("Belarusian, BC") << 1 << 2 << QStringList{"/BY", "/BC"};
    QTest::newRow("damaged category 3") << 0 << 3 << QStringList{};
}

void MainULaunchTest::commandLineAndFolder() {
    QFETCH(int, language);
    QFETCH(int, category);
    QFETCH(QStringList, arguments);
    writeStandIn(m_folder->path(), 0.1);
    MenuFixture menu{uint8_t(language)};
    menu.showReady();
    // Written straight into the session after the menu is up, which lets the out-of-range 3 reach
    // the command line.
    menu.session.Settle().category = uint8_t(category);

    // The click returns once the run is over, so the files the program wrote can be read right
    // away.
    QTest::mouseClick(menu.form.get(), Qt::LeftButton, {}, menu.form->ImgMM_StartHD->BoundsRect().center());

    QCOMPARE(ReadLines("args.txt"), arguments);
    // The canonical path is compared because the temporary folder may be reached through a
    // symbolic link, while a process sees its resolved directory.
    QCOMPARE(ReadLines("cwd.txt"), QStringList{QDir::current().canonicalPath()});
    QVERIFY(menu.form->ImgBM_Velquor->Enabled());
    QVERIFY(!menu.form->ImageMouse_StartingAni->Visible());
    QVERIFY(menu.form->LTip->Caption().startsWith(fromUtf8("©  ")));
}

void MainULaunchTest::menuLivesWhileWaiting() {
    writeStandIn(m_folder->path(), 0.8);
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    int watchTicks = 0;
    // Ticks counted here show that the menu's own timers keep firing during the wait; a blocking
    // wait would leave the count at 0.
    connect(&form.TimerMouseWatch, &QTimer::timeout, [&] { ++watchTicks; });
    QStringList tipsDuringRun;
    bool enabledDuringRun = true;
    QTimer sampler;
    sampler.setInterval(200);
    connect(&sampler, &QTimer::timeout, [&] {
        tipsDuringRun << form.LTip->Caption();
        // Once one sample finds the button off, this stays false. With no sample at all it stays
        // true and the check below fails.
        enabledDuringRun = enabledDuringRun && form.ImgMM_StartHD->Enabled();
    });
    sampler.start();

    form.StartTrainingProgram();
    sampler.stop();

    QVERIFY2(watchTicks >= 2, qPrintable(QString::number(watchTicks)));
    // Must come before last(), which may not be called on an empty list.
    QVERIFY(!tipsDuringRun.isEmpty());
    QCOMPARE(tipsDuringRun.last(), fromUtf8("Пожалуйста, подождите..."));
    QVERIFY(!enabledDuringRun);
    QVERIFY(form.ImgMM_StartHD->Enabled());
}

// A dialog shown over the menu while the training program runs (an update notice) switches the menu off
// for as long as it shows; closed, it leaves the menu as it found it: off, START unable to start a
// second training program, the animation going on until the training program ends.
void MainULaunchTest::noticeDuringRunLeavesMenuOff() {
    // The run has to outlast the two 200 ms timers below, since the state after the notice is
    // sampled about 400 ms in, with the program still running.
    writeStandIn(m_folder->path(), 1.5);
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    // The starting values are the failing ones, so a callback that never runs cannot pass the
    // checks.
    bool noticeShown = false;
    bool enabledAfterNotice = true;
    bool animatedAfterNotice = false;
    QTimer::singleShot(200, &form, [&] {
        {
            // Lives to the end of the inner block, so the notice has given up its hold before the
            // button and the animation are read below.
            const MenuState::Busy notice = form.State().BeginBusy();
            // Nested inside the wait of StartTrainingProgram(), as a real dialog's loop would be.
            QEventLoop dialog;
            QTimer::singleShot(200, &dialog, &QEventLoop::quit);
            dialog.exec();
            noticeShown = true;
        }
        enabledAfterNotice = form.ImgMM_StartHD->Enabled();
        animatedAfterNotice = form.ImageMouse_StartingAni->Visible();
    });

    form.StartTrainingProgram();

    QVERIFY(noticeShown);
    QVERIFY(!enabledAfterNotice);
    QVERIFY(animatedAfterNotice);
    QVERIFY(form.ImgMM_StartHD->Enabled());
    QVERIFY(!form.ImageMouse_StartingAni->Visible());
    QVERIFY(form.State().CurrentPhase() == MenuState::Phase::Idle);
}

void MainULaunchTest::startingAnimationFrames() {
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    QList<int> frames;
    // Finds the frame by comparing the picture with the six cells of row 1; 0 means that none of
    // them matches.
    const auto frameShown = [&]() {
        for (int column = 1; column <= 6; ++column) {
            if (form.ImageMouse_StartingAni->Picture() ==
                MenuFixture::cell(form.PNGCells_StartingAni, 1, column))
                return column;
        }
        return 0;
    };
    QCOMPARE(form.Timer_StartingAni.interval(), 100);
    form.SetStartingAnimation(true);
    QVERIFY(form.ImageMouse_StartingAni->Visible());
    // The first frame is recorded before any tick and is already column 2.
    frames << frameShown();
    // Connected after the form's own handler, so each tick is seen with the frame it has just shown.
    connect(&form.Timer_StartingAni, &QTimer::timeout, [&] { frames << frameShown(); });
    // One frame is recorded at the start and six come from ticks, about 600 ms at the 100 ms
    // interval; the limit leaves room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 7, 5000);
    // Columns run up to 6 and wrap to 1. Only the first seven are compared, since more ticks may
    // arrive before the polling notices.
    QCOMPARE(frames.mid(0, 7), (QList<int>{2, 3, 4, 5, 6, 1, 2}));

    form.SetStartingAnimation(false);
    QVERIFY(!form.ImageMouse_StartingAni->Visible());
    QVERIFY(!form.Timer_StartingAni.isActive());
}

void MainULaunchTest::startingAnimationStopsByItself() {
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    QCOMPARE(form.Timer_StartingAni_Off.interval(), 30000);
    // The real 30 seconds are checked first and then cut to 300 ms. This has to happen before the
    // animation starts, so that the countdown begins with the short interval.
    form.Timer_StartingAni_Off.setInterval(300);
    form.SetStartingAnimation(true);
    QTRY_VERIFY_WITH_TIMEOUT(!form.ImageMouse_StartingAni->Visible(), 2000);
    QVERIFY(!form.Timer_StartingAni.isActive());
    QVERIFY(!form.Timer_StartingAni_Off.isActive());
}

void MainULaunchTest::missingProgramWarns_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("Russian") << 0 << fromUtf8("Файл QUELM32.EXE не найден!");
    QTest::newRow("Belarusian") << 1 << fromUtf8("Файл QUELM32.EXE не знойдзены!");
}

// No program is written, so the start ends in a warning. The marker is running while the warning
// is open and is armed again once it has been closed.
void MainULaunchTest::missingProgramWarns() {
    QFETCH(int, language);
    QFETCH(QString, text);
    MenuFixture menu{uint8_t(language)};
    menu.showReady();
    TARFrm& form = *menu.form;
    // An armed marker is flipped around the attempt all the same.
    armMarker(true);
    QString shownText;
    bool menuOffWhileShown = false;
    std::optional<uint32_t> runningWhileShown;
    // Fires in the event loop of the warning, and its Return key closes it; without that
    // StartTrainingProgram() would not come back.
    QTimer::singleShot(100, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        shownText = textOf(dialog);
        menuOffWhileShown = !form.ImgMM_StartHD->Enabled() && !form.ImageMouse_StartingAni->Visible();
        runningWhileShown = markerValue(HiddenNames::launchRunningValue());
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    form.StartTrainingProgram();

    QVERIFY2(shownText.contains(text), qPrintable(shownText));
    QVERIFY(menuOffWhileShown);
    QCOMPARE(runningWhileShown, std::optional<uint32_t>(1));
    QCOMPARE(markerValue(HiddenNames::launchArmedValue()), std::optional<uint32_t>(1));
    QCOMPARE(markerValue(HiddenNames::launchRunningValue()), std::nullopt);
    QVERIFY(form.ImgMM_StartHD->Enabled());
    QVERIFY(form.LTip->Caption().startsWith(fromUtf8("©  ")));
}

void MainULaunchTest::armedMarkerFlipsAroundTheRun() {
    writeStandIn(m_folder->path(), 0.1);
    MenuFixture menu;
    menu.showReady();
    armMarker(true);

    menu.form->StartTrainingProgram();

    // This file holds the hive as the program saw it, because by the time the call returns the
    // marker has been flipped back.
    const QString during = QString::fromUtf8(ReadLines("hive-during-run.txt").join('\n').toUtf8());
    // The hive is text with lines of the form "name"=dword:00000001, so the searched piece starts
    // inside the quoted name and ends with the eight hex digits.
    QVERIFY2(during.contains(HiddenNames::launchRunningValue() + "\"=dword:00000001"), qPrintable(during));
    QVERIFY2(during.contains(HiddenNames::launchArmedValue() + "\"=dword:00000000"), qPrintable(during));
    QCOMPARE(markerValue(HiddenNames::launchArmedValue()), std::optional<uint32_t>(1));
    QCOMPARE(markerValue(HiddenNames::launchRunningValue()), std::nullopt);
}

void MainULaunchTest::disarmedMarkerIsLeftAlone() {
    writeStandIn(m_folder->path(), 0.1);
    MenuFixture menu;
    menu.showReady();
    armMarker(false);
    QFile hive(menu.xdg.userHive());
    QVERIFY(hive.open(QIODevice::ReadOnly));
    const QByteArray before = hive.readAll();
    // Closed so that the second open reads the file afresh from its start. Equal bytes show that a
    // disarmed marker causes no change to the hive.
    hive.close();

    menu.form->StartTrainingProgram();

    QVERIFY(hive.open(QIODevice::ReadOnly));
    QCOMPARE(hive.readAll(), before);
    QCOMPARE(markerValue(HiddenNames::launchRunningValue()), std::nullopt);
}

void MainULaunchTest::refusedStart_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("text"); // empty: no message at all

    // The length is given because the data contains zero bytes; without it the array would end
    // after the first three.
    const QByteArray windowsProgram("MZ\x90\0\3\0\0\0\4\0", 10);
    QTest::newRow("Windows program without wine, Russian")
        << 0 << windowsProgram << fromUtf8("Для запуска QUELM32.EXE нужен Wine.");
    QTest::newRow("Windows program without wine, Belarusian")
        << 1 << windowsProgram << fromUtf8("Для запуску QUELM32.EXE патрэбны Wine.");
    // Any other refusal stays silent, as the menu always was.
    QTest::newRow("not a program") << 0 << QByteArray("plain text\n") << QString();
}

void MainULaunchTest::refusedStart() {
    QFETCH(int, language);
    QFETCH(QByteArray, program);
    QFETCH(QString, text);
    QFile file("QUELM32.EXE");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(program);
    file.close();
    // The file is executable, so the refusal comes from its contents and not from its permissions.
    QVERIFY(QFile::setPermissions("QUELM32.EXE", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // An empty PATH keeps any wine of this machine out of the way.
    const QByteArray path = qgetenv("PATH");
    // Also runs when a failed check leaves the function early, so later tests get the old PATH
    // back.
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    // The folder named here is never created, so a search along PATH finds nothing.
    qputenv("PATH", QFile::encodeName(m_folder->filePath("empty")));
    MenuFixture menu{uint8_t(language)};
    menu.showReady();
    TARFrm& form = *menu.form;

    QString shownText;
    bool animationWhileShown = true;
    QTimer::singleShot(100, [&] {
        // The silent case opens no dialog, and then both locals keep their starting values.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shownText = textOf(dialog);
            animationWhileShown = form.ImageMouse_StartingAni->Visible();
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    form.StartTrainingProgram();
    // A silent refusal may return before the 100 ms timer has fired. Waiting lets it fire while
    // the locals it captures still exist, and would catch a message that should not be there.
    QTest::qWait(150);

    if (text.isEmpty()) {
        QCOMPARE(shownText, QString());
    } else {
        QVERIFY2(shownText.contains(text), qPrintable(shownText));
        QVERIFY(!animationWhileShown);
        QVERIFY(form.LTip->Caption().startsWith(fromUtf8("©  ")));
    }
    QVERIFY(form.ImgMM_StartHD->Enabled());
    QVERIFY(!form.ImageMouse_StartingAni->Visible());
}

QTEST_MAIN(MainULaunchTest)
#include "Main_U_Launch_test.moc"
