/*
 * Ties the window's controls and timers to their handlers, in one function that needs the controls
 * to exist already. Eleven picture buttons get their enter and leave handlers from
 * ConnectHoverLook, while the hotspots and background pictures are bound here directly. Clicks go
 * through a local helper, and each timer gets its interval and slot but is not started. Call the
 * function once: a second call would connect the timers again, and each timeout would then run its
 * slot twice.
 */
#include "menu/Main_U.h"

// Binds every control, timer and handler of the window, as its stored form did.
void TARFrm::ConnectHandlers() {
    ConnectHoverLook({ImgBM_Velquor, &PNGCells_Velquor_RU, &PNGCells_Velquor_BY, 11});
    ConnectHoverLook({ImgBM_Lic, &PNGCells_Lic_RU, &PNGCells_Lic_BY, 12});
    ConnectHoverLook({ImgBM_Readme, &PNGCells_Readme_RU, &PNGCells_Readme_BY, 8});
    ConnectHoverLook({ImgBM_Help, &PNGCells_Info_RU, &PNGCells_Info_BY, 7});
    ConnectHoverLook({ImgMM_ChangePDD, &PNGCells_ChangePDD_RU, &PNGCells_ChangePDD_BY, 6});
    ConnectHoverLook({ImgMM_Adm, &PNGCells_Adm_RU, &PNGCells_Adm_BY, 3});
    ConnectHoverLook({ImgMM_Exit, &PNGCells_Exit_RU, &PNGCells_Exit_BY, 4});
    ConnectHoverLook({ImgClose, &PNGCells_Close_RU, &PNGCells_Close_BY, 9});
    // The null second sheet marks a picture that serves both languages, so this look does not
    // depend on the language set.
    ConnectHoverLook({ImgMM_StartHD, &PNGCells_Tavimor, nullptr, 2});
    ConnectHoverLook({Img_Group_VK, &PNGCells_VK, nullptr, 18});
    ConnectHoverLook({Img_Group_OK, &PNGCells_OK, nullptr, 19});

    SelImgLang->OnMouseEnter = [this](TControl* sender) { SelImgLangMouseEnter(sender); };
    SelImgLang->OnMouseLeave = [this](TControl* sender) { SelImgLangMouseLeave(sender); };
    for (TImageMouse* tab : {ImageMouse_SelCat_AB, ImageMouse_SelCat_BC}) {
        tab->OnMouseEnter = [this](TControl* sender) { SelCatMouseEnter(sender); };
        tab->OnMouseLeave = [this](TControl* sender) { SelCatMouseLeave(sender); };
    }
    for (TImageMouse* background : {MainImg, ImageMouse_CatTab, ImageMouse_Cars, Img_App_Name})
        background->OnMouseEnter = [this](TControl* sender) { MainImgMouseEnter(sender); };

    // ImgClose has a hover look above but no click below: the release handler closes the window,
    // and only if the pointer is still on the button.
    ImgClose->OnMouseDown = [this](TControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                   int x, int y) { ImgCloseMouseDown(sender, button, shift, x, y); };
    ImgClose->OnMouseUp = [this](TControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) { ImgCloseMouseUp(sender, button, shift, x, y); };

    const auto click = [this](TControl* control, void (TARFrm::*handler)(TControl*)) {
        // The member pointer is copied into the stored lambda, so nothing refers to this helper
        // once the function returns.
        control->OnClick = [this, handler](TControl* sender) { (this->*handler)(sender); };
    };
    click(ImgBM_Velquor, &TARFrm::ImgBM_VelquorClick);
    click(ImgMM_ChangePDD, &TARFrm::ImgMM_ChangePDDClick);
    click(ImgMM_Adm, &TARFrm::ImgMM_AdmClick);
    click(Img_Group_VK, &TARFrm::Img_Group_VKClick);
    click(Img_Group_OK, &TARFrm::Img_Group_OKClick);
    click(ImgBM_Lic, &TARFrm::ImgBM_LicClick);
    click(ImgBM_Readme, &TARFrm::ImgBM_ReadmeClick);
    click(ImgBM_Help, &TARFrm::ImgBM_HelpClick);
    click(ImgMM_Exit, &TARFrm::ImgMM_ExitClick);
    click(ImgMM_StartHD, &TARFrm::ImgMM_StartHDClick);
    click(SelImgLang, &TARFrm::SelImgLangClick);
    click(ImageMouse_SelCat_AB, &TARFrm::ImageMouse_SelCat_ABClick);
    click(ImageMouse_SelCat_BC, &TARFrm::ImageMouse_SelCat_BCClick);

    TimerInit.setSingleShot(true);
    TimerInit.setInterval(300);
    connect(&TimerInit, &QTimer::timeout, this, &TARFrm::TimerInitTimer);
    TimerMouseWatch.setInterval(250);
    connect(&TimerMouseWatch, &QTimer::timeout, this, &TARFrm::TimerMouseWatchTimer);
    Timer_StartingAni.setInterval(100);
    connect(&Timer_StartingAni, &QTimer::timeout, this, &TARFrm::Timer_StartingAniTimer);
    // Counts 30 seconds from its start. The timer would repeat, but Timer_StartingAni_OffTimer
    // stops it at the first timeout.
    Timer_StartingAni_Off.setInterval(30000);
    connect(&Timer_StartingAni_Off, &QTimer::timeout, this, &TARFrm::Timer_StartingAni_OffTimer);
}
