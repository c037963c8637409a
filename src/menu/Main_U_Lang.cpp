// The main menu window's language and category: the switch, the tabs, and the short drive of the cars.
#include "menu/Main_U.h"

#include "menu/CellRows.h"
#include "menu/Tips.h"
#include "session/Session.h"
#include "shadow/Shadow_U.h"

#include <QEventLoop>

void TARFrm::SelImgLangClick(TControl* sender) {
    const uint8_t language = m_session.Language();
    // A damaged store's other values stay as they are, showing Russian.
    if (language == Language::Russian)
        m_session.SetLanguage(Language::Belarusian);
    else if (language == Language::Belarusian)
        m_session.SetLanguage(Language::Russian);
    else
        m_session.SetLanguage(language);
    ApplyLanguage();
    ShowTip(TipOf(sender));
}

void TARFrm::ApplyLanguage() {
    const uint8_t language = m_session.Language();
    if (language == Language::Russian || language == Language::Belarusian) {
        m_ownerLine = OwnerLine(language, m_session.Values().publicationYears);
        SetCell(Img_App_Name, PNGCells_PDDTitle,
                language == Language::Russian ? CellRow::TitleRussian : CellRow::TitleBelarusian, 1);
    }
    const QString caption = m_session.Pick("Dravelon. Сервисное меню", "Dravelon. Сэрвіснае меню");
    // The application's title is the main window's: a Linux taskbar shows the window's title. Qt's own
    // application display name stays unset, since Qt would append it to every other window's title.
    setWindowTitle(caption);
    if (m_peers.shadow)
        m_peers.shadow->setWindowTitle(caption);
    ApplyNormalPictures();
    AccessibleNamesChanged();
}

void TARFrm::ShowCategory() {
    const uint8_t category = m_session.Category();
    if (category != Category::AB && category != Category::BC)
        return;
    SetCell(ImageMouse_CatTab, SheetFor(PNGCells_Cat_RU, PNGCells_Cat_BY),
            category == Category::AB ? CellRow::TabsAB : CellRow::TabsBC, 1);
    SetCell(ImageMouse_Cars, PNGCells_Cars, category, CarsColumn::AtRest);
}

void TARFrm::ImageMouse_SelCat_ABClick(TControl*) {
    SelectCategory(Category::AB);
}

void TARFrm::ImageMouse_SelCat_BCClick(TControl*) {
    SelectCategory(Category::BC);
}

void TARFrm::SelectCategory(uint8_t category) {
    m_session.SetCategory(category);
    ShowCategory();
    AnimateCars();
}

void TARFrm::AnimateCars() {
    if (m_carsBusy)
        return;
    m_carsBusy = true;
    // Each frame reads the category anew, so a tab clicked during the animation takes over its row.
    const auto frame = [this](int column) {
        const uint8_t category = m_session.Category();
        if (category == Category::AB || category == Category::BC)
            SetCell(ImageMouse_Cars, PNGCells_Cars, category, column);
    };
    for (int round = 0; round < 2; ++round) {
        DelayWithMessages(100);
        frame(CarsColumn::Frame2);
        DelayWithMessages(40);
        frame(CarsColumn::Frame3);
        DelayWithMessages(60);
        frame(CarsColumn::Frame2);
        DelayWithMessages(40);
        frame(CarsColumn::AtRest);
    }
    m_carsBusy = false;
}

void TARFrm::DelayWithMessages(int ms) {
    // An event loop ended by a timer lets painting, timers and clicks run while it waits, without
    // keeping a core busy the way polling the queue would.
    QEventLoop loop;
    QTimer::singleShot(qMax(ms, 0), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
