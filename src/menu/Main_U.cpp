#include "menu/Main_U.h"

#include "controls/PNGPicture.h"
#include "menu/StoredPictureDecoder.h"
#include "startup/AppState.h"
#include "startup/ApplyWindowShape.h"
#include "startup/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <array>

TARFrm* ARFrm = nullptr;

namespace {
template <typename... C> std::array<TControl*, sizeof...(C)> ControlList(C*... controls) {
    return {controls...};
}

constexpr int kDragBandHeight = 45;
constexpr int kDragBandRightGap = 100;
constexpr int kTipLineWidth = 360;
constexpr int kTipLineHeight = 32;
} // namespace

TARFrm::TARFrm(QWidget* parent)
    : TImageForm(parent) {
    ARFrm = this;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);

    CreateControls();
    LoadSheets();

    // FormCreate.
    setFixedSize(MainImg->Width(), MainImg->Height());
    SliceAllSheets();
    LayOutControls();
    app().language = ReadLanguage(RootKey::CurrentUser, SettingsKeyPath());
    ApplyLanguage();
    LTip->SetCaption(QString());

    ConnectHandlers();
}

TARFrm::~TARFrm() {
    if (ARFrm == this)
        ARFrm = nullptr;
}

void TARFrm::CreateControls() {
    // The order of creation is the stacking order: later controls lie on top and are found first.
    MainImg = new TImageMouse(this);
    Img_Group_VK = new TImageMouse(this);
    ImgMM_ChangePDD = new TImageMouse(this);
    ImgMM_Adm = new TImageMouse(this);
    ImgMM_Exit = new TImageMouse(this);
    ImgBM_Velquor = new TImageMouse(this);
    ImgBM_Lic = new TImageMouse(this);
    ImgBM_Readme = new TImageMouse(this);
    ImgBM_Help = new TImageMouse(this);
    LTip = new TLabel(this);
    ImageMouse_CatTab = new TImageMouse(this);
    ImageMouse_SelCat_AB = new TImageMouse(this);
    ImageMouse_SelCat_BC = new TImageMouse(this);
    ImageMouse_Cars = new TImageMouse(this);
    Img_Lang_Switch = new TControl(this);
    SelImgLang = new TImageMouse(this);
    Img_App_Name = new TImageMouse(this);
    ImgClose = new TImageMouse(this);
    ShMdl = new TControl(this);
    Img_Group_OK = new TImageMouse(this);
    ImgMM_StartHD = new TImageMouse(this);
    ImageMouse_StartingAni = new TImageMouse(this);

    // The places the window was designed with; the rest follow from the pictures in LayOutControls.
    MainImg->SetCenter(true);
    MainImg->SetBounds(0, 0, 720, 480);
    ImgMM_ChangePDD->SetBounds(470, 297, 195, 25);
    ImgMM_Adm->SetBounds(470, 335, 195, 25);
    ImgMM_Exit->SetBounds(470, 373, 195, 25);
    LTip->SetBounds(45, 371, kTipLineWidth, kTipLineHeight);
    ShMdl->SetBounds(238, 359, 8, 57);
    ShMdl->Hide();
    SelImgLang->SetBounds(40, 324, 120, 26);

    for (TControl* control :
         ControlList(Img_Group_VK, ImgMM_ChangePDD, ImgMM_Adm, ImgMM_Exit, ImgBM_Velquor, ImgBM_Lic,
                     ImgBM_Readme, ImgBM_Help, ImageMouse_CatTab, ImageMouse_Cars, Img_Lang_Switch,
                     Img_App_Name, ImgClose, Img_Group_OK, ImgMM_StartHD, ImageMouse_StartingAni))
        control->SetAutoSize(true);

    for (TControl* control :
         ControlList(Img_Group_VK, Img_Group_OK, ImgMM_ChangePDD, ImgMM_Adm, ImgMM_Exit, ImgBM_Velquor,
                     ImgBM_Lic, ImgBM_Readme, ImgBM_Help, ImageMouse_SelCat_AB, ImageMouse_SelCat_BC,
                     SelImgLang, ImgClose, ImgMM_StartHD))
        control->SetCursor(TControl::crHandPoint);

    const TPNGPicture background = StoredPictureDecoder::Take(QStringLiteral("MainImg"));
    MainImg->SetPicture(&background);

    QFont tipFont(QStringLiteral("ARIAL.TTF"));
    tipFont.setPixelSize(12);
    LTip->SetFont(tipFont);
    LTip->SetColor(QColor(179, 203, 224));
}

void TARFrm::SetCell(TControl* control, TPNGCells& sheet, int row, int column) {
    control->SetPicture(sheet.GetCell(row, column));
}

void TARFrm::LayOutControls() {
    SetCell(ImgBM_Velquor, PNGCells_Velquor_RU, 1, 1);
    ImgBM_Velquor->SetLeft(0);
    ImgBM_Velquor->SetTop(428);
    SetCell(ImgBM_Lic, PNGCells_Lic_RU, 1, 1);
    ImgBM_Lic->SetLeft(ImgBM_Velquor->Left() + ImgBM_Velquor->Width());
    ImgBM_Lic->SetTop(ImgBM_Velquor->Top());
    SetCell(ImgBM_Readme, PNGCells_Readme_RU, 1, 1);
    ImgBM_Readme->SetLeft(ImgBM_Lic->Left() + ImgBM_Lic->Width());
    ImgBM_Readme->SetTop(ImgBM_Velquor->Top());
    SetCell(ImgBM_Help, PNGCells_Info_RU, 1, 1);
    ImgBM_Help->SetLeft(ImgBM_Readme->Left() + ImgBM_Readme->Width());
    ImgBM_Help->SetTop(ImgBM_Velquor->Top());
    const int right = ImgBM_Help->Left() + ImgBM_Help->Width();

    SetCell(ImageMouse_CatTab, PNGCells_Cat_RU, 1, 1);
    ImageMouse_CatTab->SetLeft(0);
    ImageMouse_CatTab->SetTop(126 - ImageMouse_CatTab->Height());
    SetCell(ImageMouse_Cars, PNGCells_Cars, 1, 1);
    ImageMouse_Cars->SetLeft(0);
    ImageMouse_Cars->SetTop(ImageMouse_CatTab->Top() + ImageMouse_CatTab->Height());

    ImageMouse_SelCat_AB->SetPicture(nullptr);
    ImageMouse_SelCat_AB->SetBounds(0, ImageMouse_CatTab->Top(), 219, ImageMouse_CatTab->Height());
    ImageMouse_SelCat_BC->SetPicture(nullptr);
    ImageMouse_SelCat_BC->SetBounds(ImageMouse_SelCat_AB->Left() + ImageMouse_SelCat_AB->Width(),
                                    ImageMouse_SelCat_AB->Top(), 157, ImageMouse_SelCat_AB->Height());

    SetCell(ImgClose, PNGCells_Close_RU, 1, 1);
    ImgClose->SetLeft(right - ImgClose->Width() - 4);
    ImgClose->SetTop(1);
    SetCell(Img_App_Name, PNGCells_PDDTitle, 1, 1);
    Img_App_Name->SetLeft(right - Img_App_Name->Width() - 1);
    Img_App_Name->SetTop(1);

    SetCell(Img_Lang_Switch, PNGCells_Lang, 1, 1);
    Img_Lang_Switch->SetLeft(0);
    Img_Lang_Switch->SetTop(ImageMouse_Cars->Top() + ImageMouse_Cars->Height());
    SelImgLang->SetPicture(nullptr);
    SelImgLang->SetWidth(120);
    SelImgLang->SetLeft(Img_Lang_Switch->Left() + Img_Lang_Switch->Width() / 2 - 120 / 2);
    SelImgLang->SetTop(Img_Lang_Switch->Top() + Img_Lang_Switch->Height() / 2 - 26 / 2 + 8);

    SetCell(ImgMM_StartHD, PNGCells_Tavimor, 1, 1);
    ImgMM_StartHD->SetLeft(right - ImgMM_StartHD->Width() + 9);
    ImgMM_StartHD->SetTop(190);
    SetCell(ImageMouse_StartingAni, PNGCells_StartingAni, 1, 1);
    ImageMouse_StartingAni->SetLeft(ImgMM_StartHD->Left() + 130);
    ImageMouse_StartingAni->SetTop(ImgMM_StartHD->Top() + ImgMM_StartHD->Height() / 2 -
                                   ImageMouse_StartingAni->Height() / 2 - 1);
    ImageMouse_StartingAni->Hide();

    SetCell(Img_Group_OK, PNGCells_OK, 1, 1);
    Img_Group_OK->SetLeft(right - Img_Group_OK->Width());
    Img_Group_OK->SetTop(ImageMouse_CatTab->Top() + ImageMouse_CatTab->Height() + 3);
    SetCell(Img_Group_VK, PNGCells_VK, 1, 1);
    Img_Group_VK->SetLeft(right - Img_Group_VK->Width() - Img_Group_OK->Width());
    Img_Group_VK->SetTop(Img_Group_OK->Top());
}

void TARFrm::showEvent(QShowEvent* event) {
    TImageForm::showEvent(event);
    // The window is shown once; a spontaneous show (restored from the taskbar) is no new start.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TARFrm::FormShow() {
    ShowTip(0);

    QScreen* monitor = nullptr;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() > 1) {
        for (QScreen* screen : screens) {
            if (screen == QGuiApplication::primaryScreen()) {
                monitor = screen;
                break;
            }
        }
    }
    if (!monitor && !screens.isEmpty())
        monitor = screens.first();

    TimerMouseWatch.start();
    // The shadow window's RestoreZOrder runs here once the shadow window exists.
    SetMenuEnabled(false);
    if (app().shadowOff) {
        ExpandForShadowOff();
        ApplyWindowShape(this);
        // The shadow window shrinks to 1 x 1 pixel here once it exists.
    }
    if (monitor) {
        const QRect area = monitor->geometry();
        move(area.left() + area.width() / 2 - width() / 2, area.top() + area.height() / 2 - height() / 2);
    }
    TimerInit.start();
}

void TARFrm::ExpandForShadowOff() {
    const int w0 = MainImg->Width();
    const int h0 = MainImg->Height();
    MainImg->SetAutoSize(true);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SizeToControls();
    setFixedSize(size());
    const int dx = (width() - w0) / 2;
    const int dy = (height() - h0) / 2;
    for (TControl* control :
         ControlList(Img_Lang_Switch, SelImgLang, Img_App_Name, ImgClose, ImgBM_Velquor, ImgBM_Lic,
                     ImgBM_Readme, ImgBM_Help, LTip, Img_Group_VK, Img_Group_OK, ImgMM_StartHD,
                     ImgMM_ChangePDD, ImgMM_Adm, ImgMM_Exit, ShMdl, ImageMouse_CatTab, ImageMouse_SelCat_AB,
                     ImageMouse_SelCat_BC, ImageMouse_Cars))
        control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(), control->Height());

    SetCell(ImageMouse_StartingAni, PNGCells_StartingAni, 1, 1);
    ImageMouse_StartingAni->SetLeft(ImgMM_StartHD->Left() + 130);
    ImageMouse_StartingAni->SetTop(ImgMM_StartHD->Top() + ImgMM_StartHD->Height() / 2 -
                                   ImageMouse_StartingAni->Height() / 2 - 1);
    ImageMouse_StartingAni->Hide();
}

bool TARFrm::IsDragPoint(const QPoint& globalPos) const {
    const QRect frame = geometry();
    const int x = globalPos.x();
    const int y = globalPos.y();
    return frame.left() < x && x < frame.left() + frame.width() - kDragBandRightGap && frame.top() < y &&
           y < frame.top() + kDragBandHeight;
}

void TARFrm::moveEvent(QMoveEvent* event) {
    TImageForm::moveEvent(event);
    // The shadow window follows here (AlignToMain) once it exists.
}

void TARFrm::closeEvent(QCloseEvent* event) {
    // Ending the application now would end the launcher's wait too: it would re-arm the launch marker
    // and give up the single-instance mark while the training program still runs. The menu stays, as
    // it is, until the training program ends, and closes then.
    if (m_waitingForTrainingProgram) {
        m_closeAfterTrainingProgram = true;
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

void TARFrm::SetMenuEnabled(bool enabled) {
    for (TControl* control : ControlList(ImgBM_Velquor, ImgBM_Lic, ImgBM_Readme, ImgBM_Help, Img_Group_VK,
                                         Img_Group_OK, ImgMM_StartHD, ImgMM_ChangePDD, ImgMM_Adm, ImgMM_Exit,
                                         ImgClose, ImageMouse_SelCat_AB, ImageMouse_SelCat_BC, SelImgLang))
        control->SetEnabled(enabled);
    if (enabled)
        SetStartingAnimation(false);
    ApplyNormalPictures();
}

void TARFrm::ApplyNormalPictures() {
    SetCell(ImgMM_StartHD, PNGCells_Tavimor, 1, 1);
    const uint8_t language = app().language;
    if (language == 0 || language == 1) {
        const bool ru = language == 0;
        SetCell(ImgBM_Velquor, ru ? PNGCells_Velquor_RU : PNGCells_Velquor_BY, 1, 1);
        SetCell(ImgBM_Lic, ru ? PNGCells_Lic_RU : PNGCells_Lic_BY, 1, 1);
        SetCell(ImgBM_Readme, ru ? PNGCells_Readme_RU : PNGCells_Readme_BY, 1, 1);
        SetCell(ImgBM_Help, ru ? PNGCells_Info_RU : PNGCells_Info_BY, 1, 1);
        SetCell(ImgMM_ChangePDD, ru ? PNGCells_ChangePDD_RU : PNGCells_ChangePDD_BY, 1, 1);
        SetCell(ImgMM_Adm, ru ? PNGCells_Adm_RU : PNGCells_Adm_BY, 1, 1);
        SetCell(ImgMM_Exit, ru ? PNGCells_Exit_RU : PNGCells_Exit_BY, 1, 1);
        SetCell(ImgClose, ru ? PNGCells_Close_RU : PNGCells_Close_BY, 1, 1);
        SetCell(Img_Lang_Switch, PNGCells_Lang, ru ? 1 : 2, 1);
    }
    ShowCategory();
}
