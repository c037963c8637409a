/*
 * Drives the menu window with simulated pointer moves and clicks, and checks what it then shows
 * and stores: control places, pictures, tip line, title, language and category. Each case builds
 * its own MenuFixture and brings it up with showReady, save for the two that look at the window's
 * first moments. Table-driven cases name controls and picture sheets as strings, which are looked
 * up on the live form. Pictures are compared with cells cut from the form's own sheets, so an
 * expected look is a sheet and a column. The cases share the working folder set in initTestCase,
 * which must stay in place for the whole run.
 */
#include "common/ResidentPages.h"
#include "controls/FontDatabaseWarmUp.h"
#include "controls/PixelPack.h"
#include "menu/MenuFixture.h"
#include "menu/MenuLayout.h"
#include "menu/Tips.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

namespace {
QString fromUtf8(const char* text) {
    return QString::fromUtf8(text);
}

// Data rows are built before a form exists, so they carry a name and the pointer is looked up here
// once there is a form. The map is rebuilt on each call because the pointers belong to the form
// passed in. An unknown name makes at() throw std::out_of_range, so a new row needs an entry here
// as well.
TControl* controlNamed(TARFrm& f, const QString& name) {
    const std::map<QString, TControl*> controls{
        {"MainImg", f.MainImg},
        {"Img_Group_VK", f.Img_Group_VK},
        {"ImgMM_ChangePDD", f.ImgMM_ChangePDD},
        {"ImgMM_Adm", f.ImgMM_Adm},
        {"ImgMM_Exit", f.ImgMM_Exit},
        {"ImgBM_Velquor", f.ImgBM_Velquor},
        {"ImgBM_Lic", f.ImgBM_Lic},
        {"ImgBM_Readme", f.ImgBM_Readme},
        {"ImgBM_Help", f.ImgBM_Help},
        {"LTip", f.LTip},
        {"ImageMouse_CatTab", f.ImageMouse_CatTab},
        {"ImageMouse_SelCat_AB", f.ImageMouse_SelCat_AB},
        {"ImageMouse_SelCat_BC", f.ImageMouse_SelCat_BC},
        {"ImageMouse_Cars", f.ImageMouse_Cars},
        {"Img_Lang_Switch", f.Img_Lang_Switch},
        {"SelImgLang", f.SelImgLang},
        {"Img_App_Name", f.Img_App_Name},
        {"ImgClose", f.ImgClose},
        {"ShMdl", f.ShMdl},
        {"Img_Group_OK", f.Img_Group_OK},
        {"ImgMM_StartHD", f.ImgMM_StartHD},
        {"ImageMouse_StartingAni", f.ImageMouse_StartingAni},
    };
    return controls.at(name);
}

// The result is in the form's coordinates and so can be passed straight to hover and to the QTest
// mouse calls on the form.
QPoint centreOf(const TControl* control) {
    return control->BoundsRect().center();
}
} // namespace

// Qt Test runs the private slots as cases in the order they are declared, with initTestCase first,
// and calls a slot ending in _data to fill the table of its namesake. catchUrl is a public slot so
// that it can be called by name without being run as a case.
class MainUTest : public QObject {
    Q_OBJECT
public Q_SLOTS:
    /// Stands in for the browser.
    void catchUrl(const QUrl& url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase();
    void controlPlaces_data();
    void controlPlaces();
    void backgroundShowsItsMiddle();
    void dragBand_data();
    void dragBand();
    void hoverLooksAndTips_data();
    void hoverLooksAndTips();
    void defaultTipNamesTheMaker_data();
    void defaultTipNamesTheMaker();
    void firstFrameCopiesTheTipDrawnAhead_data();
    void firstFrameCopiesTheTipDrawnAhead();
    void closeButtonLooks();
    void categoryTabsLightOnlyTheOtherTab();
    void languageSwitchTurnsEverything();
    void unknownStoredLanguageKeepsRussian();
    void categoryClickDuringAnimation();
    void picturesLeaveMemoryAtRest();
    void switchingOffRestoresNormalLooks();
    void buttonsWakeAfterTheDeferredStart();
    void watchTimerBringsBackDefaultTip();
    void doubleClickActsOnce_data();
    void doubleClickActsOnce();

private:
    // Serves as the process's working folder from initTestCase on. QTemporaryDir deletes the
    // folder when it is destroyed, so it is a member and not a local of initTestCase.
    QTemporaryDir m_programFolder;
    // Pages the menu asked to open, in order. It outlives a single data row, so
    // doubleClickActsOnce clears it before it counts.
    QList<QUrl> m_opened;
};

// A request for the family "ARIAL.TTF" is answered with Liberation Sans, so tip texts are drawn in
// a named font and not in whatever fallback the system picks.
void MainUTest::initTestCase() {
    QFont::insertSubstitution(QStringLiteral("ARIAL.TTF"), QStringLiteral("Liberation Sans"));
    // With the shadow off the window takes its outline from the map beside the program.
    QVERIFY(QFile::copy(QFINDTESTDATA("../../assets/Zider.map"), m_programFolder.filePath("Zider.map")));
    // The working folder belongs to the whole process. It changes after the map is copied, because
    // QFINDTESTDATA can also search relative to the current folder.
    QVERIFY(QDir::setCurrent(m_programFolder.path()));
}

// Each of the 21 listed places gives two rows, one per shadow setting, and the background adds two
// of its own: 44 rows in all.
void MainUTest::controlPlaces_data() {
    QTest::addColumn<bool>("shadowOff");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Where the picture generator drew each picture is where the window must put its control.
    const QList<std::pair<QString, QRect>> places{
        {"Img_Group_VK", Layout::VK},
        {"ImgMM_ChangePDD", Layout::ChangePDD},
        {"ImgMM_Adm", Layout::Adm},
        {"ImgMM_Exit", Layout::Exit},
        {"ImgBM_Velquor", Layout::Velquor},
        {"ImgBM_Lic", Layout::Lic},
        {"ImgBM_Readme", Layout::Readme},
        {"ImgBM_Help", Layout::Help},
        {"LTip", Layout::Tip},
        {"ImageMouse_CatTab", Layout::CatTab},
        {"ImageMouse_SelCat_AB", Layout::TabHotspotAB},
        {"ImageMouse_SelCat_BC", Layout::TabHotspotBC},
        {"ImageMouse_Cars", Layout::Cars},
        {"Img_Lang_Switch", Layout::Lang},
        {"SelImgLang", Layout::LangHotspot},
        {"Img_App_Name", Layout::Title},
        {"ImgClose", Layout::Close},
        {"ShMdl", Layout::ShMdl},
        {"Img_Group_OK", Layout::OK},
        {"ImgMM_StartHD", Layout::Start},
        {"ImageMouse_StartingAni", Layout::StartingAni},
    };
    for (const auto& [name, place] : places) {
        QTest::newRow(qPrintable("shadow, " + name)) << false << name << place;
        // Without the shadow the window shows the whole 738 x 498 background instead of its middle
        // 720 x 480. That uncovers (738 - 720) / 2 = 9 more pixels on the left and (498 - 480) / 2
        // = 9 on top, so a control moves by (9, 9).
        QTest::newRow(qPrintable("no shadow, " + name)) << true << name << place.translated(9, 9);
    }
    // The background stays out of the list because it doesn't follow the shift by (9, 9): without
    // the shadow it starts at the window's corner and has the full background size.
    QTest::newRow("shadow, MainImg") << false << "MainImg" << Layout::Window;
    QTest::newRow("no shadow, MainImg") << true << "MainImg" << QRect(QPoint(0, 0), Layout::Background);
}

void MainUTest::controlPlaces() {
    QFETCH(bool, shadowOff);
    QFETCH(QString, name);
    QFETCH(QRect, place);
    MenuFixture menu(0, shadowOff);
    menu.showReady();
    QCOMPARE(controlNamed(*menu.form, name)->BoundsRect(), place);
    // The window's size is checked on each row along with the control, since a right place in a
    // window of the wrong size would still look wrong.
    QCOMPARE(menu.form->size(), shadowOff ? QSize(738, 498) : QSize(720, 480));
}

// The picture is 18 pixels wider and higher than the window with the shadow on, so 9 pixels are
// cut off on each side.
void MainUTest::backgroundShowsItsMiddle() {
    MenuFixture menu;
    menu.showReady();
    const QImage shot = menu.form->grab().toImage();
    const QImage background = menu.form->MainImg->Picture();
    QCOMPARE(background.size(), QSize(738, 498));
    // The window shows the picture centred: its first pixel is the picture's (9, 9).
    QCOMPARE(shot.pixel(0, 0), background.pixel(9, 9));
    // A second point with the same offset, (200, 20) against (209, 29), tells a plain shift from a
    // stretched picture, which could still match at the corner.
    QCOMPARE(shot.pixel(200, 20), background.pixel(209, 29));
}

// The rows stand on both sides of each limit: with the shadow, x = 619 still drags and 620
// doesn't, y = 44 still drags and 45 doesn't, and column 0 is left out.
void MainUTest::dragBand_data() {
    QTest::addColumn<bool>("shadowOff");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("drags");
    QTest::newRow("top left inside the edge") << false << QPoint(1, 1) << true;
    QTest::newRow("last point of the band") << false << QPoint(619, 44) << true;
    QTest::newRow("outermost column") << false << QPoint(0, 10) << false;
    QTest::newRow("right of the band") << false << QPoint(620, 10) << false;
    QTest::newRow("below the band") << false << QPoint(300, 45) << false;
    QTest::newRow("close button") << false << QPoint(650, 20) << false;
    // Without the shadow the close button starts at x = 632, inside the band's reach (x < 638): a press on
    // the button presses it.
    QTest::newRow("no shadow: left of the close button") << true << QPoint(631, 20) << true;
    // 632 is the first column of the button and lies inside the band's reach, so this row and the
    // next one fail if the band is asked before the button.
    QTest::newRow("no shadow: left edge of the close button") << true << QPoint(632, 20) << false;
    QTest::newRow("no shadow: close button where the band would end") << true << QPoint(637, 20) << false;
    QTest::newRow("no shadow: close button past the band") << true << QPoint(645, 20) << false;
}

// Presses, moves by (30, 20) and releases, then judges by the window's position alone whether it
// was dragged.
void MainUTest::dragBand() {
    QFETCH(bool, shadowOff);
    QFETCH(QPoint, press);
    QFETCH(bool, drags);
    MenuFixture menu(0, shadowOff);
    menu.showReady();
    TARFrm& form = *menu.form;
    const QPoint before = form.pos();
    // Taken before the press, since pressing the close button changes its picture.
    const QImage closeLook = form.ImgClose->Picture();

    QTest::mousePress(&form, Qt::LeftButton, {}, press);
    QTest::mouseMove(&form, press + QPoint(30, 20));
    // The window may have moved under the pointer, so the release point is worked out from the
    // cursor's place on the screen. If the window followed the whole move, this is the press point
    // again in the form's coordinates.
    QTest::mouseRelease(&form, Qt::LeftButton, {}, form.mapFromGlobal(QCursor::pos()));
    // Lets pending events run before the position is read.
    QCoreApplication::processEvents();

    QCOMPARE(form.pos() != before, drags);
    QVERIFY(form.isVisible());
    // A press that drags must not reach the close button. On the other rows the press may land on
    // that button, so its picture isn't compared there.
    if (drags)
        QCOMPARE(form.ImgClose->Picture(), closeLook);
}

// A tip's top depends on its number of lines: 371 for two lines and 379 for one, so that both
// stand centred in the same area. Without the shadow 9 is added, hence 379 + 9 = 388. The
// character \r in a caption starts the second line.
void MainUTest::hoverLooksAndTips_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("shadowOff");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("tipTop");
    QTest::newRow("Belarusian licence, two lines")
        << 1 << false << "ImgBM_Lic"
        << "PNGCells_Lic_BY"
        << fromUtf8("Ліцэнзійнае пагадненне.\rКалі ласка, уважліва прачытайце гэты дакумент.") << 371;
    QTest::newRow("Russian exit, one line") << 0 << false << "ImgMM_Exit"
                                            << "PNGCells_Exit_RU" << fromUtf8("Выход из программы...") << 379;
    QTest::newRow("no shadow, one line lower")
        << 0 << true << "ImgMM_Exit"
        << "PNGCells_Exit_RU" << fromUtf8("Выход из программы...") << 388;
    // The start button has one sheet for both languages; the row uses language 1 to show that its
    // picture doesn't depend on the choice while the tip is still found.
    QTest::newRow("start button, both languages")
        << 1 << false << "ImgMM_StartHD"
        << "PNGCells_Tavimor" << fromUtf8("Запуск Dravelon...") << 379;
    QTest::newRow("maker's site")
        << 0 << false << "ImgBM_Velquor"
        << "PNGCells_Velquor_RU"
        << fromUtf8(
               "Официальный сайт ООО «Velquor»: новости,\rстатьи, ПДД-онлайн, информация об автошколах и др.")
        << 371;
    // This caption holds no \r and still expects the top of a two-line tip: the text is too long
    // for one line and is wrapped.
    QTest::newRow("group badge")
        << 0 << false << "Img_Group_OK"
        << "PNGCells_OK"
        << fromUtf8("Группа в \"Одноклассниках\" – фотозадачи по ПДД, полезные советы, юмор и курьезы на "
                    "дорогах. Присоединяйтесь!")
        << 371;
}

// Hovers the button and then the bare background, so both the way into the lit look and the way
// out of it are covered.
void MainUTest::hoverLooksAndTips() {
    QFETCH(int, language);
    QFETCH(bool, shadowOff);
    QFETCH(QString, control);
    QFETCH(QString, sheet);
    QFETCH(QString, tip);
    QFETCH(int, tipTop);
    MenuFixture menu{uint8_t(language), shadowOff};
    menu.showReady();
    TARFrm& form = *menu.form;
    TControl* button = controlNamed(form, control);
    // The sheet is found by its QObject name among the form's children. A misspelt name gives
    // null, which the next line reports together with the name before the pointer is used.
    TPNGCells* cells = form.findChild<TPNGCells*>(sheet);
    QVERIFY2(cells, qPrintable(sheet));

    menu.hover(centreOf(button));
    // In the button sheets column 1 is the normal look and column 2 the lit one.
    QCOMPARE(button->Picture(), MenuFixture::cell(*cells, 2, 1));
    QCOMPARE(form.LTip->Caption(), tip);
    QCOMPARE(form.LTip->Top(), tipTop);
    QVERIFY(form.LTip->Visible());

    // Leaving onto the background turns the button normal and brings the default tip back.
    menu.hover(QPoint(200, 60));
    QCOMPARE(button->Picture(), MenuFixture::cell(*cells, 1, 1));
    // The city is spelt differently in the two languages (Минск, Мінск), so only the part that
    // both default tips share is looked for.
    QVERIFY(form.LTip->Caption().contains(fromUtf8("Беларусь, г. ")));
}

void MainUTest::defaultTipNamesTheMaker_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Russian") << 0 << fromUtf8("©  ООО «Velquor», 2019-2020\rБеларусь, г. Минск");
    QTest::newRow("Belarusian") << 1 << fromUtf8("©  ТАА «Velquor», 2019-2020\rБеларусь, г. Мінск");
    // Language 2 is neither Russian (0) nor Belarusian (1). The owner line comes out empty but its
    // \r remains, and the second line is the Russian one.
    QTest::newRow("damaged store: empty owner line") << 2 << fromUtf8("\rБеларусь, г. Минск");
}

void MainUTest::defaultTipNamesTheMaker() {
    QFETCH(int, language);
    QFETCH(QString, tip);
    MenuFixture menu{uint8_t(language)};
    menu.showReady();
    QCOMPARE(menu.form->LTip->Caption(), tip);
    // The tip counts as two lines even when the first is empty, so the top is 371 on all three
    // rows.
    QCOMPARE(menu.form->LTip->Top(), 371);
}

void MainUTest::firstFrameCopiesTheTipDrawnAhead_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("shadowOff");
    QTest::newRow("Russian") << 0 << false;
    QTest::newRow("Belarusian") << 1 << false;
    // The window grows round its outline as it shows; the tip line moves with the background.
    QTest::newRow("shadow off") << 0 << true;
}

// The menu asks for its default tip as it is made, and its first frame, drawn as the window shows, copies
// it: that frame is the one the menu draws itself, to the pixel.
void MainUTest::firstFrameCopiesTheTipDrawnAhead() {
    QFETCH(int, language);
    QFETCH(bool, shadowOff);
    // Filled before the menu is made, because the menu asks for its tip while it is being built.
    // Being declared first, it also outlives the menu.
    FontDatabaseWarmUp fonts;
    fonts.FillDatabase(TARFrm::TipFont());
    MenuFixture menu{uint8_t(language), shadowOff};
    TARFrm& form = *menu.form;
    // As the window shows for the first time, before the toolkit paints it.
    form.show();
    // The size is read after show(), since with the shadow off the window grows while showing and
    // an image made earlier would be too small.
    QImage frame(form.size(), QImage::Format_RGB32);
    form.DrawFrame(frame);
    // Makes sure that the first frame really had a tip drawn ahead to copy; without this, two
    // frames drawn in the same ordinary way would match and prove nothing.
    QVERIFY(form.LTip->PaintedAhead());
    QImage itself(form.size(), QImage::Format_RGB32);
    form.DrawFrame(itself);
    QVERIFY(frame == itself);
    // With an empty caption the two frames would be equal whatever became of the tip.
    QVERIFY(!form.LTip->Caption().isEmpty());
}

// Follows the close button's picture through its three looks: column 1 normal, 2 lit, 3 pressed.
void MainUTest::closeButtonLooks() {
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    TControl* close = form.ImgClose;
    const QPoint on = centreOf(close);
    // To the left of the button and below it, so the pointer is clearly off it.
    const QPoint off = close->BoundsRect().bottomLeft() + QPoint(-20, 40);

    menu.hover(on);
    // The right button must neither show the pressed look nor close the window on release.
    QTest::mousePress(&form, Qt::RightButton, {}, on);
    QCOMPARE(close->Picture(), MenuFixture::cell(form.PNGCells_Close_RU, 2, 1));
    QTest::mouseRelease(&form, Qt::RightButton, {}, on);
    QVERIFY(form.isVisible());

    QTest::mousePress(&form, Qt::LeftButton, {}, on);
    QCOMPARE(close->Picture(), MenuFixture::cell(form.PNGCells_Close_RU, 3, 1));
    menu.hover(off);
    QCOMPARE(close->Picture(), MenuFixture::cell(form.PNGCells_Close_RU, 1, 1));
    menu.hover(on);
    // Coming back with the left button still held gives the lit look (column 2), not the pressed
    // one (column 3).
    QCOMPARE(close->Picture(), MenuFixture::cell(form.PNGCells_Close_RU, 2, 1));
    // The pointer leaves again before the release: letting go over the button would close the
    // window.
    menu.hover(off);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, off);
    QCOMPARE(close->Picture(), MenuFixture::cell(form.PNGCells_Close_RU, 1, 1));
    QVERIFY(form.isVisible());
}

// One sheet holds the looks of both tabs: column 1 has AB chosen, column 2 has AB chosen with BC
// lit, and column 3, seen after a click in categoryClickDuringAnimation, has BC chosen.
void MainUTest::categoryTabsLightOnlyTheOtherTab() {
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    QCOMPARE(menu.session.Values().category, uint8_t(1));
    const QImage chosenAB = MenuFixture::cell(form.PNGCells_Cat_RU, 1, 1);

    // The chosen tab keeps its picture under the pointer but still explains itself in the tip
    // line.
    menu.hover(centreOf(form.ImageMouse_SelCat_AB));
    QCOMPARE(form.ImageMouse_CatTab->Picture(), chosenAB);
    QVERIFY(form.LTip->Caption().endsWith(fromUtf8("категории \"B\".")));

    menu.hover(centreOf(form.ImageMouse_SelCat_BC));
    QCOMPARE(form.ImageMouse_CatTab->Picture(), MenuFixture::cell(form.PNGCells_Cat_RU, 2, 1));
    QVERIFY(form.LTip->Caption().endsWith(fromUtf8("категории \"С\".")));

    menu.hover(QPoint(200, 60));
    QCOMPARE(form.ImageMouse_CatTab->Picture(), chosenAB);
}

// One click has to reach the store, the session, the title, the tip and the pictures; a second
// click has to bring Russian back.
void MainUTest::languageSwitchTurnsEverything() {
    MenuFixture menu(0);
    menu.showReady();
    TARFrm& form = *menu.form;
    QCOMPARE(form.windowTitle(), fromUtf8("Dravelon. Сервисное меню"));

    menu.hover(centreOf(form.SelImgLang));
    // The language sheet is laid out by language and look together: column 1 is Russian at rest, 2
    // Belarusian at rest, and 4 the lit look while Russian is on.
    QCOMPARE(form.Img_Lang_Switch->Picture(), MenuFixture::cell(form.PNGCells_Lang, 4, 1));
    QTest::mouseClick(&form, Qt::LeftButton, {}, centreOf(form.SelImgLang));

    QCOMPARE(Settings::language(), uint8_t(1));
    QCOMPARE(menu.session.Values().language, uint8_t(1));
    QCOMPARE(form.windowTitle(), fromUtf8("Dravelon. Сэрвіснае меню"));
    QCOMPARE(form.LTip->Caption(), fromUtf8("Выбраць мову праграмы – руская ці беларуская."));
    // The switch shows the new language's normal look although the pointer still rests on it.
    QCOMPARE(form.Img_Lang_Switch->Picture(), MenuFixture::cell(form.PNGCells_Lang, 2, 1));
    QCOMPARE(form.Img_App_Name->Picture(), MenuFixture::cell(form.PNGCells_PDDTitle, 2, 1));
    // Controls whose pictures differ by language, each with its Belarusian sheet. The start button
    // isn't listed, as its sheet serves both languages.
    const QList<std::pair<TControl*, TPNGCells*>> buttons{
        {form.ImgBM_Velquor, &form.PNGCells_Velquor_BY},     {form.ImgBM_Lic, &form.PNGCells_Lic_BY},
        {form.ImgBM_Readme, &form.PNGCells_Readme_BY},       {form.ImgBM_Help, &form.PNGCells_Info_BY},
        {form.ImgMM_ChangePDD, &form.PNGCells_ChangePDD_BY}, {form.ImgMM_Adm, &form.PNGCells_Adm_BY},
        {form.ImgMM_Exit, &form.PNGCells_Exit_BY},           {form.ImgClose, &form.PNGCells_Close_BY},
        {form.ImageMouse_CatTab, &form.PNGCells_Cat_BY},
    };
    for (const auto& [control, sheet] : buttons)
        QCOMPARE(control->Picture(), MenuFixture::cell(*sheet, 1, 1));

    // And back.
    QTest::mouseClick(&form, Qt::LeftButton, {}, centreOf(form.SelImgLang));
    QCOMPARE(Settings::language(), uint8_t(0));
    QCOMPARE(form.ImgBM_Lic->Picture(), MenuFixture::cell(form.PNGCells_Lic_RU, 1, 1));
}

// A stored value of 2 is kept as it is in the session and the store, while the window shows
// Russian throughout, under the pointer and after a click on the switch too.
void MainUTest::unknownStoredLanguageKeepsRussian() {
    MenuFixture menu(2);
    menu.showReady();
    TARFrm& form = *menu.form;
    QCOMPARE(menu.session.Values().language, uint8_t(2));
    QCOMPARE(form.windowTitle(), fromUtf8("Dravelon. Сервисное меню"));
    QCOMPARE(form.ImgBM_Lic->Picture(), MenuFixture::cell(form.PNGCells_Lic_RU, 1, 1));
    QCOMPARE(form.Img_App_Name->Picture(), MenuFixture::cell(form.PNGCells_PDDTitle, 1, 1));

    // Every button shows its Russian look; none is left an invisible hot spot.
    const std::pair<TControl*, TPNGCells*> buttons[] = {
        {form.ImgMM_ChangePDD, &form.PNGCells_ChangePDD_RU},
        {form.ImgMM_Adm, &form.PNGCells_Adm_RU},
        {form.ImgMM_Exit, &form.PNGCells_Exit_RU},
        {form.ImgBM_Velquor, &form.PNGCells_Velquor_RU},
        {form.ImgBM_Readme, &form.PNGCells_Readme_RU},
        {form.ImgBM_Help, &form.PNGCells_Info_RU},
        {form.ImgClose, &form.PNGCells_Close_RU},
        {form.ImgMM_StartHD, &form.PNGCells_Tavimor},
    };
    for (const auto& [button, sheet] : buttons) {
        // Checked before the picture itself, so that a button left without one is reported as
        // such.
        QVERIFY(button->HasPicture());
        QCOMPARE(button->Picture(), MenuFixture::cell(*sheet, 1, 1));
    }
    QCOMPARE(form.Img_Lang_Switch->Picture(), MenuFixture::cell(form.PNGCells_Lang, 1, 1));

    // Lighting a button and turning it back to normal choose the sheet by language again, so these
    // steps are checked apart from the first look.
    menu.hover(centreOf(form.ImgMM_Exit));
    QCOMPARE(form.ImgMM_Exit->Picture(), MenuFixture::cell(form.PNGCells_Exit_RU, 2, 1));
    menu.hover(centreOf(form.ImgBM_Lic));
    QCOMPARE(form.ImgMM_Exit->Picture(), MenuFixture::cell(form.PNGCells_Exit_RU, 1, 1));
    QCOMPARE(form.ImgBM_Lic->Picture(), MenuFixture::cell(form.PNGCells_Lic_RU, 2, 1));
    QVERIFY(form.LTip->Caption().startsWith(fromUtf8("Лицензионное соглашение.")));
    menu.hover(centreOf(form.ImageMouse_SelCat_BC));
    QCOMPARE(form.ImageMouse_CatTab->Picture(), MenuFixture::cell(form.PNGCells_Cat_RU, 2, 1));

    // The switch has nothing to flip from here: the store still holds 2 and the title and tip stay
    // Russian.
    QTest::mouseClick(&form, Qt::LeftButton, {}, centreOf(form.SelImgLang));
    QCOMPARE(Settings::language(), uint8_t(2));
    QCOMPARE(form.windowTitle(), fromUtf8("Dravelon. Сервисное меню"));
    QCOMPARE(form.LTip->Caption(), fromUtf8("Выбрать язык программы – русский или белорусский."));
}

// The click on AB runs the cars' animation and returns once it has ended, handling events
// meanwhile. The timer uses that to click BC in the middle of it.
void MainUTest::categoryClickDuringAnimation() {
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    bool nestedClickDone = false;
    bool busyAfterNestedClick = false;
    QImage carsDuringNestedClick;
    // Set before the outer click, which blocks. The lambda writes to locals by reference, so it
    // has to run before this method returns.
    QTimer::singleShot(150, [&] {
        QTest::mouseClick(&form, Qt::LeftButton, {}, centreOf(form.ImageMouse_SelCat_BC));
        nestedClickDone = true;
        busyAfterNestedClick = form.CarsBusy();
        carsDuringNestedClick = form.ImageMouse_Cars->Picture();
    });
    QTest::mouseClick(&form, Qt::LeftButton, {}, centreOf(form.ImageMouse_SelCat_AB));

    // Shows that the timer fired within the outer click; otherwise the values noted in the lambda
    // would be mere defaults.
    QVERIFY(nestedClickDone);
    // The second click finds the animation running and returns at once instead of running a second
    // animation to its end (which would have cleared the busy flag).
    QVERIFY(busyAfterNestedClick);
    QVERIFY(!form.CarsBusy());
    // The nested click returns early but has already changed the cars' picture, and its category,
    // 2, is the one that remains when the outer animation ends.
    QCOMPARE(carsDuringNestedClick, MenuFixture::cell(form.PNGCells_Cars, 2, 1));
    QCOMPARE(menu.session.Values().category, uint8_t(2));
    QCOMPARE(Settings::category(), uint8_t(2));
    QCOMPARE(form.ImageMouse_Cars->Picture(), MenuFixture::cell(form.PNGCells_Cars, 2, 1));
    QCOMPARE(form.ImageMouse_CatTab->Picture(), MenuFixture::cell(form.PNGCells_Cat_RU, 3, 1));
}

// Counts how many pages of the stored pictures are in memory: some after drawing, none after a
// rest, some again after the next drawing.
void MainUTest::picturesLeaveMemoryAtRest() {
    MenuFixture menu;
    TARFrm& form = *menu.form;
    menu.showReady();
    const std::span<const uint8_t> pack = WholePages(PixelPack::storedBytes());
    // An empty span has no pages to count, so the wait for 0 below would pass without showing
    // anything.
    QVERIFY(!pack.empty());
    // Drawing reads the stored pictures and so brings their pages into memory, which gives the
    // wait for 0 something to see fall.
    const QImage drawn = form.grab().toImage();
    QVERIFY(ResidentPages(pack) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(ResidentPages(pack), 0, 5000);
    // Drawn again from pages read back from the program's file, the window looks as it did.
    QCOMPARE(form.grab().toImage(), drawn);
    // Pages are in memory again, so the second drawing did read the stored pictures.
    QVERIFY(ResidentPages(pack) > 0);
}

// Switching the menu off turns the lit button normal at once, though the pointer hasn't moved, and
// leaves the tip line as it was.
void MainUTest::switchingOffRestoresNormalLooks() {
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    menu.hover(centreOf(form.ImgBM_Lic));
    QCOMPARE(form.ImgBM_Lic->Picture(), MenuFixture::cell(form.PNGCells_Lic_RU, 2, 1));
    const QString tip = form.LTip->Caption();

    form.SetMenuEnabled(false);
    QCOMPARE(form.ImgBM_Lic->Picture(), MenuFixture::cell(form.PNGCells_Lic_RU, 1, 1));
    // With the menu off, moving onto a button must change neither its picture nor the tip.
    menu.hover(centreOf(form.ImgBM_Readme));
    menu.hover(centreOf(form.ImgBM_Lic));
    QCOMPARE(form.ImgBM_Readme->Picture(), MenuFixture::cell(form.PNGCells_Readme_RU, 1, 1));
    QCOMPARE(form.ImgBM_Lic->Picture(), MenuFixture::cell(form.PNGCells_Lic_RU, 1, 1));
    QCOMPARE(form.LTip->Caption(), tip);
    // A disabled button takes no click either.
    QTest::mouseClick(&form, Qt::LeftButton, {}, centreOf(form.ImgMM_Exit));
    QVERIFY(form.isVisible());

    form.SetMenuEnabled(true);
    // The pointer has to move onto a button again after switching on; this hover shows that the
    // looks work as before.
    menu.hover(centreOf(form.ImgBM_Readme));
    QCOMPARE(form.ImgBM_Readme->Picture(), MenuFixture::cell(form.PNGCells_Readme_RU, 2, 1));
}

void MainUTest::buttonsWakeAfterTheDeferredStart() {
    MenuFixture menu;
    TARFrm& form = *menu.form;
    // Calls show() directly, since the case needs the window while its buttons are still off,
    // before TimerInit has fired.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!form.ImgBM_Velquor->Enabled());
    QVERIFY(form.TimerInit.isActive());
    QCOMPARE(form.TimerInit.interval(), 300);
    // The click comes while the buttons are off, so the exit button must not close the window.
    QTest::mouseClick(&form, Qt::LeftButton, {}, centreOf(form.ImgMM_Exit));
    QVERIFY(form.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(form.ImgBM_Velquor->Enabled(), 2000);
    // The start happens once: the timer must not keep running after it has woken the buttons.
    QVERIFY(!form.TimerInit.isActive());
}

void MainUTest::watchTimerBringsBackDefaultTip() {
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    menu.hover(centreOf(form.ImgMM_Exit));
    QCOMPARE(form.LTip->Caption(), fromUtf8("Выход из программы..."));
    // Once the pointer is outside the window, the button turns normal at once, but the default tip
    // comes back a little later, so it is waited for.
    menu.hoverOutside();
    QCOMPARE(form.ImgMM_Exit->Picture(), MenuFixture::cell(form.PNGCells_Exit_RU, 1, 1));
    QTRY_VERIFY_WITH_TIMEOUT(form.LTip->Caption().startsWith(fromUtf8("©  ООО")), 1000);

    // While the menu is off (a launch is waiting) the tip stays.
    form.ShowTip(TipNumber::Waiting);
    // The waiting tip is shown first and the menu switched off after it. The wait that follows
    // gives the watch timer time to replace the tip, which it must not do now.
    form.SetMenuEnabled(false);
    QTest::qWait(400);
    QCOMPARE(form.LTip->Caption(), fromUtf8("Пожалуйста, подождите..."));
}

// The last two columns give the state after the double click. One flip takes the language from 0
// to 1, while two would bring it back to 0, so 1 shows that the click acted once.
void MainUTest::doubleClickActsOnce_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("pagesOpened");
    QTest::addColumn<int>("language");

    QTest::newRow("maker's site opens once") << "ImgBM_Velquor" << 1 << 0;
    QTest::newRow("language switch flips once") << "SelImgLang" << 0 << 1;
}

void MainUTest::doubleClickActsOnce() {
    QFETCH(QString, control);
    QFETCH(int, pagesOpened);
    QFETCH(int, language);
    m_opened.clear();
    // Both schemes are caught, so no real browser opens whichever one the menu's address uses.
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "catchUrl");
    // A failing check returns from the method at once. The guard still removes the handlers then,
    // so no later request is sent to this object.
    const auto unset = qScopeGuard([] {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    });
    MenuFixture menu;
    menu.showReady();
    TARFrm& form = *menu.form;
    const QPoint at = centreOf(controlNamed(form, control));
    menu.hover(at);

    // As a window delivers a double click: press, release, the second press as a double click, release.
    QTest::mouseClick(&form, Qt::LeftButton, {}, at);
    QTest::mouseDClick(&form, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&form, Qt::LeftButton, {}, at);

    // Counts pages and language on each row, so a button that did the other one's work would be
    // noticed too.
    QCOMPARE(m_opened.size(), pagesOpened);
    QCOMPARE(menu.session.Values().language, uint8_t(language));
    QCOMPARE(Settings::language(), uint8_t(language));
}

QTEST_MAIN(MainUTest)
#include "Main_U_test.moc"
