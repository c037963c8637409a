#pragma once

#include "controls/ImageForm.h"
#include "controls/PNGCells.h"
#include "menu/MenuSheets.h"
#include "session/MenuState.h"
#include "session/Session.h"

#include <QTimer>
#include <span>

class TMsgFrm;
class TShadowFrm;
class TTxtFrm;

/// The windows the menu works with, made before it by main. Any may be missing (a test, a start whose
/// shadow is off makes it all the same): the menu then does without what it would show there.
struct TARFrmPeers {
    TShadowFrm* shadow = nullptr;
    TMsgFrm* messages = nullptr;
    TTxtFrm* documents = nullptr;
};

/// The main menu: a borderless window made of pictures. Buttons light up and explain themselves in the
/// tip line, the tabs and the switch choose the category and the language, the start button runs the
/// training program and waits for it.
///
/// One table (Main_U_Controls.cpp) says of every control which sheet gives its looks, which tip it shows,
/// its cursor, whether the menu switches it off and what a click on it does; the window's functions walk
/// that table instead of listing the controls again.
class TARFrm final : public TImageForm {
    Q_OBJECT
public:
    explicit TARFrm(Session& session, TARFrmPeers peers = {}, QWidget* parent = nullptr);
    ~TARFrm() override;

    /// The tip line's font: the first text the menu draws, whose fallbacks the start looks up ahead.
    static QFont TipFont();

    /// Shows the buttons switched on or off; MenuState decides which, as the menu's work comes and goes.
    void SetMenuEnabled(bool enabled);
    /// What the menu is doing: a dialog shown over it holds a busy stretch for as long as it shows.
    MenuState& State() { return m_state; }
    void ApplyNormalPictures();
    void ShowTip(int number);
    void ApplyLanguage();
    void ShowCategory();
    void AnimateCars();
    /// True while the car animation runs; a second animation asked for meanwhile does not start.
    bool CarsBusy() const { return m_carsBusy; }
    void SetStartingAnimation(bool on);
    void StartTrainingProgram();

    /// A button's name for a screen reader is its tip in the current language.
    QString AccessibleName(const TControl* control) const override;
    void AccessiblePress(TControl* control) override;

    /// Waits `ms` milliseconds while events, timers and painting go on.
    static void DelayWithMessages(int ms);

    // Controls, bottom of the stacking order first.
    TImageMouse* MainImg;
    TImageMouse* Img_Group_VK;
    TImageMouse* ImgMM_ChangePDD;
    TImageMouse* ImgMM_Adm;
    TImageMouse* ImgMM_Exit;
    TImageMouse* ImgBM_Velquor;
    TImageMouse* ImgBM_Lic;
    TImageMouse* ImgBM_Readme;
    TImageMouse* ImgBM_Help;
    TLabel* LTip;
    TImageMouse* ImageMouse_CatTab;
    TImageMouse* ImageMouse_SelCat_AB;
    TImageMouse* ImageMouse_SelCat_BC;
    TImageMouse* ImageMouse_Cars;
    TControl* Img_Lang_Switch;
    TImageMouse* SelImgLang;
    TImageMouse* Img_App_Name;
    TImageMouse* ImgClose;
    TControl* ShMdl;
    TImageMouse* Img_Group_OK;
    TImageMouse* ImgMM_StartHD;
    TImageMouse* ImageMouse_StartingAni;

    // Sprite sheets, one member per entry of the sheet list.
#define TAVIMOR_DECLARE_SHEET(name, cols, rows) TPNGCells name;
    TAVIMOR_MENU_SHEETS(TAVIMOR_DECLARE_SHEET)
#undef TAVIMOR_DECLARE_SHEET

    QTimer TimerInit;
    QTimer TimerMouseWatch;
    QTimer Timer_StartingAni;
    QTimer Timer_StartingAni_Off;

protected:
    bool IsDragPoint(const QPoint& globalPos) const override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ControlRow;
    static std::span<const ControlRow> ControlTable();
    TControl* ControlOf(const ControlRow& row) const;
    /// The sheet that gives the row's control its looks in the current language.
    TPNGCells& SheetOf(const ControlRow& row);
    /// The tip the table gives the control.
    int TipOf(const TControl* control) const;

    // Building the window.
    void CreateControls();
    void LoadSheets();
    void SliceAllSheets();
    void LayOutControls();
    /// Puts the starting animation, hidden, beside the start button wherever that lies.
    void PlaceStartingAnimation();
    void ConnectHandlers();
    /// Moves every control but the background.
    void ShiftControls(int dx, int dy);
    void ConnectTimers();
    void FormShow();
    void ExpandForShadowOff();
    /// Undoes ExpandForShadowOff: the window's rectangle without the outline's margin.
    void ShrinkForShadow();
    /// Stands without the shadow in the map's outline (`outline`), or back in the rectangle with rounded
    /// corners in front of the shadow, keeping the art where it is on the screen: for a compositing
    /// manager that goes or comes while the menu runs.
    void TakeOutline(bool outline);
    /// The program's icon for the task bar, from the pictures built in.
    void ShowProgramIcon();

    // Pointer reactions: looks and tips.
    /// What the tip line says for a tip, and where its top goes.
    struct TipLine {
        QString text;
        int top = 0;
    };
    TipLine TipLineFor(int number) const;
    /// The default tip, which the first frame shows, drawn ahead on the font thread over what lies below
    /// the tip line: drawn here, its font would be loaded on this thread just before the window shows.
    void DrawFirstTipAhead();
    /// Every language other than Belarusian shows the Russian pictures.
    TPNGCells& SheetFor(TPNGCells& russian, TPNGCells& belarusian) const;
    static void SetCell(TControl* control, TPNGCells& sheet, int row, int column);
    void MainImgMouseEnter(TControl* sender);
    void ImgCloseMouseDown(TControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int);
    void ImgCloseMouseUp(TControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y);
    void SelImgLangMouseEnter(TControl* sender);
    void SelImgLangMouseLeave(TControl* sender);
    void SelCatMouseEnter(TControl* sender);
    void SelCatMouseLeave(TControl* sender);
    void TimerMouseWatchTimer();

    // Language and category.
    void SelImgLangClick(TControl* sender);
    void ImageMouse_SelCat_ABClick(TControl* sender);
    void ImageMouse_SelCat_BCClick(TControl* sender);
    void SelectCategory(uint8_t category);

    // Commands.
    void ImgBM_VelquorClick(TControl* sender);
    void ImgMM_ChangePDDClick(TControl* sender);
    void ImgMM_AdmClick(TControl* sender);
    void Img_Group_VKClick(TControl* sender);
    void Img_Group_OKClick(TControl* sender);
    void ImgBM_LicClick(TControl* sender);
    void ImgBM_ReadmeClick(TControl* sender);
    void ImgBM_HelpClick(TControl* sender);
    void ImgMM_ExitClick(TControl* sender);
    void ShowDocumentOfLanguage(const char* russianName, const char* belarusianName);

    // Deferred start-up tasks and the launcher.
    void TimerInitTimer();
    void ImgMM_StartHDClick(TControl* sender);
    void LaunchTrainingProgram();
    /// A warning in the message dialog, when there is one.
    void Warn(const QByteArray& text);
    void Timer_StartingAniTimer();
    void Timer_StartingAni_OffTimer();

    QString m_ownerLine;
    /// Runs out once the window has been drawn and nothing has changed on it for a while.
    QTimer m_atRest;
    bool m_carsBusy = false;
    bool m_shown = false;
    /// Standing in the outline because the compositing manager went.
    bool m_outline = false;
    /// The run's language, category and settled values.
    Session& m_session;
    TARFrmPeers m_peers;
    /// The session's, with this window as its view while it lives.
    MenuState& m_state;
    int m_startingFrame = 0;
};
