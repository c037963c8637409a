#include "menu/Main_U.h"

#include "menu/Tips.h"
#include "startup/AppState.h"
#include "startup/Settings.h"
#include "startup/Texts.h"

#include <QApplication>
#include <QEventLoop>

void TARFrm::SelImgLangClick(TControl*) {
    uint8_t& language = app().language;
    if (language == 0)
        language = 1;
    else if (language == 1)
        language = 0;
    WriteLanguage(RootKey::CurrentUser, SettingsKeyPath(), language);
    ApplyLanguage();
    ShowTip(14);
}

void TARFrm::ApplyLanguage() {
    const uint8_t language = app().language;
    if (language == 0 || language == 1) {
        m_ownerLine = OwnerLine(language, app().publicationYears);
        SetCell(Img_App_Name, PNGCells_PDDTitle, language == 0 ? 1 : 2, 1);
    }
    const QString caption = Pick("Dravelon. Сервисное меню", "Dravelon. Сэрвіснае меню");
    // The application's title is the main window's: a Linux taskbar shows the window's title. Qt's own
    // application display name stays unset, since Qt would append it to every other window's title.
    setWindowTitle(caption);
    // The shadow window takes the same caption here once it exists.
    ApplyNormalPictures();
}

void TARFrm::ShowCategory() {
    const uint8_t category = app().category;
    if (category != 1 && category != 2)
        return;
    if (TPNGCells* tabs = SheetFor(PNGCells_Cat_RU, PNGCells_Cat_BY))
        SetCell(ImageMouse_CatTab, *tabs, category == 1 ? 1 : 3, 1);
    SetCell(ImageMouse_Cars, PNGCells_Cars, category, 1);
}

void TARFrm::ImageMouse_SelCat_ABClick(TControl*) {
    SelectCategory(1);
}

void TARFrm::ImageMouse_SelCat_BCClick(TControl*) {
    SelectCategory(2);
}

void TARFrm::SelectCategory(uint8_t category) {
    app().category = category;
    WriteCategory(RootKey::CurrentUser, SettingsKeyPath(), category);
    ShowCategory();
    AnimateCars();
}

void TARFrm::AnimateCars() {
    if (m_carsBusy)
        return;
    m_carsBusy = true;
    // Each frame reads the category anew, so a tab clicked during the animation takes over its row.
    const auto frame = [this](int column) {
        const uint8_t category = app().category;
        if (category == 1 || category == 2)
            SetCell(ImageMouse_Cars, PNGCells_Cars, category, column);
    };
    for (int round = 0; round < 2; ++round) {
        DelayWithMessages(100);
        frame(2);
        DelayWithMessages(40);
        frame(3);
        DelayWithMessages(60);
        frame(2);
        DelayWithMessages(40);
        frame(1);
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
