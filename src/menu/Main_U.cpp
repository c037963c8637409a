// The main menu window's construction, its place on the screen, its first tasks and its closing.
#include "menu/Main_U.h"

#include "controls/PNGPicture.h"
#include "controls/PictureImage.h"
#include "controls/WindowPlacement.h"
#include "menu/CellRows.h"
#include "menu/MenuLayout.h"
#include "menu/StoredPictureDecoder.h"
#include "menu/StoredSheets.h"
#include "menu/Tips.h"
#include "platform/Memory.h"
#include "session/Session.h"
#include "shadow/Shadow_U.h"
#include "startup/ApplyWindowShape.h"
#include "update/UpdateCheck.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QShowEvent>

namespace {
constexpr int kDragBandHeight = 45;
constexpr int kDragBandRightGap = 100;
constexpr int kInitDelayMs = 300;
constexpr int kMouseWatchMs = 250;
constexpr int kStartingFrameMs = 100;
constexpr int kStartingAnimationLimitMs = 30000;
/// Longer than any pause between the frames of the menu's animations, so that the pictures' pages are not
/// let go and read back frame after frame.
constexpr int kAtRestMs = 500;
/// How far the background picture, and with it the outline, reaches beyond the window's rectangle on each
/// side: the ribbon's top above it and the start button's edge beside it.
constexpr QPoint kOutlineMargin{9, 9};
} // namespace

TARFrm::TARFrm(Session& session, TARFrmPeers peers, QWidget* parent)
    : TImageForm(parent)
    , m_session(session)
    , m_peers(peers)
    , m_state(session.State()) {
    m_state.SetView([this](bool enabled) { SetMenuEnabled(enabled); });
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);

    CreateControls();
    // The places the window was designed with; the rest follow from the pictures in LayOutControls.
    MainImg->SetCenter(true);
    const auto place = [](TControl* control, const QRect& r) {
        control->SetBounds(r.left(), r.top(), r.width(), r.height());
    };
    place(MainImg, Layout::Window);
    place(ImgMM_ChangePDD, Layout::ChangePDD);
    place(ImgMM_Adm, Layout::Adm);
    place(ImgMM_Exit, Layout::Exit);
    place(LTip, Layout::Tip);
    place(ShMdl, Layout::ShMdl);
    ShMdl->Hide();
    place(SelImgLang, Layout::LangHotspot);
    const TPNGPicture background = StoredPictureDecoder::Take(QStringLiteral("MainImg"));
    // Read in place and drawn whole into the first frame: its pages are mapped in at once, not a fault
    // apiece while the frame is drawn.
    if (!background.isEmpty())
        Memory::MapIn(background.rgbRow(0), background.rgbStride() * size_t(background.height()));
    MainImg->SetPicture(&background);
    LTip->SetFont(TipFont());
    LTip->SetColor(QColor(179, 203, 224));
    LoadSheets();

    // FormCreate.
    setFixedSize(MainImg->Width(), MainImg->Height());
    SliceAllSheets();
    LayOutControls();
    m_session.LoadLanguage();
    ApplyLanguage();
    LTip->SetCaption(QString());

    ConnectHandlers();
    ConnectTimers();
    // The compositing manager may go and come back while the menu runs; only it lets the shadow show.
    if (m_peers.shadow)
        connect(m_peers.shadow, &TShadowFrm::OutlineWanted, this, &TARFrm::TakeOutline, Qt::QueuedConnection);
    DrawFirstTipAhead();
}

QFont TARFrm::TipFont() {
    QFont font(QStringLiteral("ARIAL.TTF"));
    font.setPixelSize(12);
    return font;
}

TARFrm::~TARFrm() {
    m_state.SetView({});
}

void TARFrm::SetCell(TControl* control, TPNGCells& sheet, int row, int column) {
    control->SetPicture(sheet.GetCell(row, column));
}

void TARFrm::LayOutControls() {
    SetCell(ImgBM_Velquor, PNGCells_Velquor_RU, CellRow::Normal, 1);
    ImgBM_Velquor->SetLeft(0);
    ImgBM_Velquor->SetTop(Layout::Velquor.top());
    SetCell(ImgBM_Lic, PNGCells_Lic_RU, CellRow::Normal, 1);
    ImgBM_Lic->SetLeft(ImgBM_Velquor->Left() + ImgBM_Velquor->Width());
    ImgBM_Lic->SetTop(ImgBM_Velquor->Top());
    SetCell(ImgBM_Readme, PNGCells_Readme_RU, CellRow::Normal, 1);
    ImgBM_Readme->SetLeft(ImgBM_Lic->Left() + ImgBM_Lic->Width());
    ImgBM_Readme->SetTop(ImgBM_Velquor->Top());
    SetCell(ImgBM_Help, PNGCells_Info_RU, CellRow::Normal, 1);
    ImgBM_Help->SetLeft(ImgBM_Readme->Left() + ImgBM_Readme->Width());
    ImgBM_Help->SetTop(ImgBM_Velquor->Top());
    const int right = ImgBM_Help->Left() + ImgBM_Help->Width();

    SetCell(ImageMouse_CatTab, PNGCells_Cat_RU, CellRow::TabsAB, 1);
    ImageMouse_CatTab->SetLeft(0);
    ImageMouse_CatTab->SetTop(Layout::Cars.top() - ImageMouse_CatTab->Height());
    SetCell(ImageMouse_Cars, PNGCells_Cars, Category::AB, CarsColumn::AtRest);
    ImageMouse_Cars->SetLeft(0);
    ImageMouse_Cars->SetTop(ImageMouse_CatTab->Top() + ImageMouse_CatTab->Height());

    ImageMouse_SelCat_AB->SetPicture(nullptr);
    ImageMouse_SelCat_AB->SetBounds(0, ImageMouse_CatTab->Top(), Layout::TabHotspotAB.width(),
                                    ImageMouse_CatTab->Height());
    ImageMouse_SelCat_BC->SetPicture(nullptr);
    ImageMouse_SelCat_BC->SetBounds(ImageMouse_SelCat_AB->Left() + ImageMouse_SelCat_AB->Width(),
                                    ImageMouse_SelCat_AB->Top(), Layout::TabHotspotBC.width(),
                                    ImageMouse_SelCat_AB->Height());

    SetCell(ImgClose, PNGCells_Close_RU, CellRow::Normal, 1);
    ImgClose->SetLeft(right - ImgClose->Width() - 4);
    ImgClose->SetTop(1);
    SetCell(Img_App_Name, PNGCells_PDDTitle, CellRow::TitleRussian, 1);
    Img_App_Name->SetLeft(right - Img_App_Name->Width() - 1);
    Img_App_Name->SetTop(1);

    SetCell(Img_Lang_Switch, PNGCells_Lang, CellRow::SwitchRussian, 1);
    Img_Lang_Switch->SetLeft(0);
    Img_Lang_Switch->SetTop(ImageMouse_Cars->Top() + ImageMouse_Cars->Height());
    SelImgLang->SetPicture(nullptr);
    constexpr QRect hotspot = Layout::LangHotspot;
    SelImgLang->SetWidth(hotspot.width());
    SelImgLang->SetLeft(Img_Lang_Switch->Left() + Img_Lang_Switch->Width() / 2 - hotspot.width() / 2);
    SelImgLang->SetTop(Img_Lang_Switch->Top() + Img_Lang_Switch->Height() / 2 - hotspot.height() / 2 + 8);

    SetCell(ImgMM_StartHD, PNGCells_Tavimor, CellRow::Normal, 1);
    ImgMM_StartHD->SetLeft(right - ImgMM_StartHD->Width() + 9);
    ImgMM_StartHD->SetTop(Layout::Start.top());
    PlaceStartingAnimation();

    SetCell(Img_Group_OK, PNGCells_OK, CellRow::Normal, 1);
    Img_Group_OK->SetLeft(right - Img_Group_OK->Width());
    Img_Group_OK->SetTop(ImageMouse_CatTab->Top() + ImageMouse_CatTab->Height() + 3);
    SetCell(Img_Group_VK, PNGCells_VK, CellRow::Normal, 1);
    Img_Group_VK->SetLeft(right - Img_Group_VK->Width() - Img_Group_OK->Width());
    Img_Group_VK->SetTop(Img_Group_OK->Top());
}

void TARFrm::PlaceStartingAnimation() {
    SetCell(ImageMouse_StartingAni, PNGCells_StartingAni, 1, 1);
    ImageMouse_StartingAni->SetLeft(ImgMM_StartHD->Left() + 130);
    ImageMouse_StartingAni->SetTop(ImgMM_StartHD->Top() + ImgMM_StartHD->Height() / 2 -
                                   ImageMouse_StartingAni->Height() / 2 - 1);
    ImageMouse_StartingAni->Hide();
}

void TARFrm::ConnectTimers() {
    TimerInit.setSingleShot(true);
    TimerInit.setInterval(kInitDelayMs);
    connect(&TimerInit, &QTimer::timeout, this, &TARFrm::TimerInitTimer);
    TimerMouseWatch.setInterval(kMouseWatchMs);
    connect(&TimerMouseWatch, &QTimer::timeout, this, &TARFrm::TimerMouseWatchTimer);
    Timer_StartingAni.setInterval(kStartingFrameMs);
    connect(&Timer_StartingAni, &QTimer::timeout, this, &TARFrm::Timer_StartingAniTimer);
    Timer_StartingAni_Off.setInterval(kStartingAnimationLimitMs);
    connect(&Timer_StartingAni_Off, &QTimer::timeout, this, &TARFrm::Timer_StartingAni_OffTimer);
    m_atRest.setSingleShot(true);
    m_atRest.setInterval(kAtRestMs);
    connect(&m_atRest, &QTimer::timeout, this, [] { LetGoOfStoredPixels(); });
}

void TARFrm::showEvent(QShowEvent* event) {
    TImageForm::showEvent(event);
    // The window is shown once; a spontaneous show (restored from the taskbar) is no new start.
    if (!event->spontaneous() && !m_shown) {
        m_shown = true;
        FormShow();
        // Placed, shaped and drawn as the user first sees it: the window is whole the moment it maps.
        ShowFirstFrameAhead();
    }
}

void TARFrm::FormShow() {
    ShowTip(TipNumber::Default);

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
    if (m_peers.shadow)
        m_peers.shadow->RestoreZOrder();
    SetMenuEnabled(false);
    if (m_session.Values().shadowOff) {
        ExpandForShadowOff();
        ApplyWindowShape(this, m_session.Language());
        if (m_peers.shadow)
            m_peers.shadow->setGeometry(x() + 32, y() + 32, 1, 1);
    } else {
        ApplyWindowCorners(this, kOutlineMargin);
    }
    if (monitor)
        MoveOnScreen(this, CentredIn(monitor->geometry(), size()));
    TimerInit.start();
}

void TARFrm::TakeOutline(bool outline) {
    if (outline == m_outline)
        return;
    m_outline = outline;
    const QPoint place = pos();
    const bool starting = ImageMouse_StartingAni->Visible();
    if (outline) {
        ExpandForShadowOff();
        // Placing the animation anew hides it; one that runs goes on.
        ImageMouse_StartingAni->SetVisible(starting);
        ApplyWindowShape(this, m_session.Language());
        // The art stays where the user sees it; the outline's margin grows around it.
        move(place - kOutlineMargin);
    } else {
        ShrinkForShadow();
        ApplyWindowCorners(this, kOutlineMargin);
        move(place + kOutlineMargin);
    }
}

void TARFrm::ShrinkForShadow() {
    MainImg->SetAutoSize(false);
    MainImg->SetBounds(0, 0, width() - 2 * kOutlineMargin.x(), height() - 2 * kOutlineMargin.y());
    setFixedSize(MainImg->Width(), MainImg->Height());
    ShiftControls(-kOutlineMargin.x(), -kOutlineMargin.y());
}

void TARFrm::ExpandForShadowOff() {
    const int w0 = MainImg->Width();
    const int h0 = MainImg->Height();
    MainImg->SetAutoSize(true);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    SizeToControls();
    setFixedSize(size());
    ShiftControls((width() - w0) / 2, (height() - h0) / 2);
    PlaceStartingAnimation();
}

void TARFrm::ShowProgramIcon() {
    // Decoded by the program's own reader: the toolkit's would look for its picture plug-ins first.
    QIcon icon;
    for (const int size : {16, 32, 48, 64}) {
        QFile file(QStringLiteral(":/icons/tavimor-%1.png").arg(size));
        if (file.open(QIODevice::ReadOnly))
            icon.addPixmap(QPixmap::fromImage(ToImage(TPNGPicture::fromPngBytes(file.readAll()))));
    }
    setWindowIcon(icon);
}

void TARFrm::TimerInitTimer() {
    TimerInit.stop();
    // The task bar's icon comes with the deferred tasks: the first paint does not wait for it.
    ShowProgramIcon();
    if (m_peers.shadow) {
        m_peers.shadow->AlignToMain();
        m_peers.shadow->RestoreZOrder();
    }
    SetMenuEnabled(m_state.Enabled());
    if (m_peers.shadow && (m_session.Values().shadowOffKey || m_session.Values().shadowOff))
        m_peers.shadow->hide();
    AnimateCars();
    StartUpdateCheck(m_session.Values().installedVersion);
}

void TARFrm::paintEvent(QPaintEvent* event) {
    TImageForm::paintEvent(event);
    // The window keeps what it shows: at rest, the pictures it was drawn from need not count in the
    // program's memory, and a part drawn again reads its pages back from the program's file.
    m_atRest.start();
}

bool TARFrm::IsDragPoint(const QPoint& globalPos) const {
    const QRect frame = ScreenRect(this);
    const int x = globalPos.x();
    const int y = globalPos.y();
    const bool inBand = frame.left() < x && x < frame.left() + frame.width() - kDragBandRightGap &&
                        frame.top() < y && y < frame.top() + kDragBandHeight;
    // The band leaves out the close button wherever it lies: without the shadow the button moves 9
    // pixels to the left into the band, and a press on it must press it, not move the window.
    return inBand && !ImgClose->BoundsRect().contains(mapFromGlobal(globalPos));
}

void TARFrm::moveEvent(QMoveEvent* event) {
    TImageForm::moveEvent(event);
    if (m_peers.shadow)
        m_peers.shadow->AlignToMain();
}

void TARFrm::closeEvent(QCloseEvent* event) {
    // Whether the menu ends now or after the training program, it leaves the screen now, and its
    // shadow with it.
    if (m_peers.shadow)
        m_peers.shadow->hide();
    // Ending the application now would end the launcher's wait too: it would re-arm the launch marker
    // and give up the single-instance mark while the training program still runs. The menu goes out of
    // sight at once and ends when the training program does.
    if (!m_state.RequestEnd()) {
        event->ignore();
        hide();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}
