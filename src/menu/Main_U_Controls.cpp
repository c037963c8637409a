// The control table of the main menu window and the functions that walk it.
#include "menu/CellRows.h"
#include "menu/Main_U.h"
#include "menu/Tips.h"
#include "session/Session.h"

#include <algorithm>
#include <variant>

namespace {

using ImageMember = TImageMouse* TARFrm::*;
using LabelMember = TLabel* TARFrm::*;
using PlainMember = TControl* TARFrm::*;
using ControlMember = std::variant<ImageMember, LabelMember, PlainMember>;
using SheetMember = TPNGCells TARFrm::*;
using ClickHandler = void (TARFrm::*)(TControl*);

/// How a control answers the pointer coming onto it and going off it.
enum class Hover : uint8_t {
    None,
    Background,     ///< Shows the default tip.
    Button,         ///< Lights up (its lit row) and shows its tip; goes back to its normal row.
    LanguageSwitch, ///< Lights up the switch picture beneath it.
    CategoryTab,    ///< Lights up the other tab in the tab picture beneath it.
};

enum class Cursor : bool { Default, Hand };

/// Whether `SetMenuEnabled` switches the control and gives it its normal look. The two group buttons
/// are switched but keep their look: they go back to normal only when the pointer leaves them.
enum class Menu : uint8_t { Untouched, Switched, SwitchedAndNormal };

} // namespace

// Names its control and sheets by pointers to members of the window, so the table can be a
// compile-time constant although the controls are created later. A row with a Belarusian sheet
// needs a Russian one too, and so does a row with Hover::Button or Menu::SwitchedAndNormal,
// because SheetOf follows the Russian pointer without testing it.
struct TARFrm::ControlRow {
    ControlMember control;
    SheetMember russian = nullptr;    ///< The sheet of its looks; none for hotspots and fixed pictures.
    SheetMember belarusian = nullptr; ///< Its Belarusian twin; none where one sheet serves both.
    Hover hover = Hover::None;
    int tip = 0;
    Cursor cursor = Cursor::Default;
    Menu menu = Menu::Untouched;
    ClickHandler click = nullptr;
};

// The controls in stacking order, bottom first: later controls lie on top and are found first.
std::span<const TARFrm::ControlRow> TARFrm::ControlTable() {
    // Static storage matters here: the returned span and the hover handlers, which keep references
    // to single rows, outlive this call. CreateControls builds the controls in row order, so the
    // category and language hotspots must come after the pictures they cover to lie above them and
    // get the pointer.
    static constexpr ControlRow rows[] = {
        {.control = &TARFrm::MainImg, .hover = Hover::Background},
        {.control = &TARFrm::Img_Group_VK,
         .russian = &TARFrm::PNGCells_VK,
         .hover = Hover::Button,
         .tip = TipNumber::GroupVK,
         .cursor = Cursor::Hand,
         .menu = Menu::Switched,
         .click = &TARFrm::Img_Group_VKClick},
        {.control = &TARFrm::ImgMM_ChangePDD,
         .russian = &TARFrm::PNGCells_ChangePDD_RU,
         .belarusian = &TARFrm::PNGCells_ChangePDD_BY,
         .hover = Hover::Button,
         .tip = TipNumber::RuleChanges,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgMM_ChangePDDClick},
        {.control = &TARFrm::ImgMM_Adm,
         .russian = &TARFrm::PNGCells_Adm_RU,
         .belarusian = &TARFrm::PNGCells_Adm_BY,
         .hover = Hover::Button,
         .tip = TipNumber::Responsibility,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgMM_AdmClick},
        {.control = &TARFrm::ImgMM_Exit,
         .russian = &TARFrm::PNGCells_Exit_RU,
         .belarusian = &TARFrm::PNGCells_Exit_BY,
         .hover = Hover::Button,
         .tip = TipNumber::Exit,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgMM_ExitClick},
        {.control = &TARFrm::ImgBM_Velquor,
         .russian = &TARFrm::PNGCells_Velquor_RU,
         .belarusian = &TARFrm::PNGCells_Velquor_BY,
         .hover = Hover::Button,
         .tip = TipNumber::MakerSite,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgBM_VelquorClick},
        {.control = &TARFrm::ImgBM_Lic,
         .russian = &TARFrm::PNGCells_Lic_RU,
         .belarusian = &TARFrm::PNGCells_Lic_BY,
         .hover = Hover::Button,
         .tip = TipNumber::Licence,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgBM_LicClick},
        {.control = &TARFrm::ImgBM_Readme,
         .russian = &TARFrm::PNGCells_Readme_RU,
         .belarusian = &TARFrm::PNGCells_Readme_BY,
         .hover = Hover::Button,
         .tip = TipNumber::Readme,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgBM_ReadmeClick},
        {.control = &TARFrm::ImgBM_Help,
         .russian = &TARFrm::PNGCells_Info_RU,
         .belarusian = &TARFrm::PNGCells_Info_BY,
         .hover = Hover::Button,
         .tip = TipNumber::Links,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgBM_HelpClick},
        {.control = &TARFrm::LTip},
        {.control = &TARFrm::ImageMouse_CatTab,
         .russian = &TARFrm::PNGCells_Cat_RU,
         .belarusian = &TARFrm::PNGCells_Cat_BY,
         .hover = Hover::Background},
        {.control = &TARFrm::ImageMouse_SelCat_AB,
         .hover = Hover::CategoryTab,
         .tip = TipNumber::CategoryAB,
         .cursor = Cursor::Hand,
         .menu = Menu::Switched,
         .click = &TARFrm::ImageMouse_SelCat_ABClick},
        {.control = &TARFrm::ImageMouse_SelCat_BC,
         .hover = Hover::CategoryTab,
         .tip = TipNumber::CategoryBC,
         .cursor = Cursor::Hand,
         .menu = Menu::Switched,
         .click = &TARFrm::ImageMouse_SelCat_BCClick},
        {.control = &TARFrm::ImageMouse_Cars, .russian = &TARFrm::PNGCells_Cars, .hover = Hover::Background},
        {.control = &TARFrm::Img_Lang_Switch, .russian = &TARFrm::PNGCells_Lang},
        {.control = &TARFrm::SelImgLang,
         .hover = Hover::LanguageSwitch,
         .tip = TipNumber::Language,
         .cursor = Cursor::Hand,
         .menu = Menu::Switched,
         .click = &TARFrm::SelImgLangClick},
        {.control = &TARFrm::Img_App_Name, .russian = &TARFrm::PNGCells_PDDTitle, .hover = Hover::Background},
        // Closes on its own release rule rather than on a click (ImgCloseMouseUp).
        {.control = &TARFrm::ImgClose,
         .russian = &TARFrm::PNGCells_Close_RU,
         .belarusian = &TARFrm::PNGCells_Close_BY,
         .hover = Hover::Button,
         .tip = TipNumber::Close,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal},
        {.control = &TARFrm::ShMdl},
        {.control = &TARFrm::Img_Group_OK,
         .russian = &TARFrm::PNGCells_OK,
         .hover = Hover::Button,
         .tip = TipNumber::GroupOK,
         .cursor = Cursor::Hand,
         .menu = Menu::Switched,
         .click = &TARFrm::Img_Group_OKClick},
        {.control = &TARFrm::ImgMM_StartHD,
         .russian = &TARFrm::PNGCells_Tavimor,
         .hover = Hover::Button,
         .tip = TipNumber::Start,
         .cursor = Cursor::Hand,
         .menu = Menu::SwitchedAndNormal,
         .click = &TARFrm::ImgMM_StartHDClick},
        {.control = &TARFrm::ImageMouse_StartingAni, .russian = &TARFrm::PNGCells_StartingAni},
    };
    return rows;
}

// The generic lambda is instantiated for each member type in the variant and turns the result into
// the common base pointer. CreateControls must have run first, since before that the member does
// not yet point to a control.
TControl* TARFrm::ControlOf(const ControlRow& row) const {
    return std::visit([this](auto member) -> TControl* { return this->*member; }, row.control);
}

// Chooses by the session's language at each call, so a caller gets the right twin after a language
// change. A row without a Belarusian sheet gives the same sheet in both languages. Call it just
// for rows with a Russian sheet.
TPNGCells& TARFrm::SheetOf(const ControlRow& row) {
    return row.belarusian ? SheetFor(this->*row.russian, this->*row.belarusian) : this->*row.russian;
}

// Finds the row by comparing addresses, which lets a shared handler such as SelCatMouseEnter pass
// on its sender and get that control's own tip. The answer is 0 both for a control outside the
// table and for a row that sets no tip, such as MainImg.
int TARFrm::TipOf(const TControl* control) const {
    const auto rows = ControlTable();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const ControlRow& row) { return ControlOf(row) == control; });
    return it != rows.end() ? it->tip : 0;
}

// Has to run before the functions that go through ControlOf, as it fills the members they read. A
// new control needs a row in the table, or it is left out here and when the others are connected,
// shifted and switched.
void TARFrm::CreateControls() {
    for (const ControlRow& row : ControlTable()) {
        TControl* control = std::visit(
            [this](auto member) -> TControl* {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                // The object's type comes from the member's type: a TImageMouse* member gets a
                // TImageMouse, a TControl* member a plain TControl. The reference is stripped
                // first, because this->*member is an lvalue and its decltype a reference.
                return this->*member = new Control(this);
            },
            row.control);
        // Controls with looks of their own take the size of their cells.
        if (row.russian)
            control->SetAutoSize(true);
        if (row.cursor == Cursor::Hand)
            control->SetCursor(TControl::crHandPoint);
    }
}

void TARFrm::ConnectHandlers() {
    for (const ControlRow& row : ControlTable()) {
        TControl* control = ControlOf(row);
        if (row.click) {
            const ClickHandler click = row.click;
            control->OnClick = [this, click](TControl* sender) { (this->*click)(sender); };
        }
        // The result is null for label and plain rows, so a hover value set on one of those would
        // have no effect. The click is bound before this test and so works for all three kinds.
        const auto* image = std::get_if<ImageMember>(&row.control);
        if (!image)
            continue;
        // Reads as this->*(*image): the first star belongs to the arrow, the second follows the
        // pointer that get_if returned to the member pointer.
        TImageMouse* hovering = this->**image;
        switch (row.hover) {
        case Hover::None:
            break;
        case Hover::Background:
            hovering->OnMouseEnter = [this](TControl* sender) { MainImgMouseEnter(sender); };
            break;
        case Hover::Button:
            // The row may be captured by reference because it lies in the static table, not in the
            // loop. SheetOf runs when the pointer arrives, not now, so a language change needs no
            // new binding.
            hovering->OnMouseEnter = [this, &row](TControl* sender) {
                SetCell(sender, SheetOf(row), CellRow::Lit, 1);
                ShowTip(row.tip);
            };
            // Just the picture goes back; the tip stays until something else, such as another
            // control's enter handler or the mouse watch, replaces it.
            hovering->OnMouseLeave = [this, &row](TControl* sender) {
                SetCell(sender, SheetOf(row), CellRow::Normal, 1);
            };
            break;
        case Hover::LanguageSwitch:
            hovering->OnMouseEnter = [this](TControl* sender) { SelImgLangMouseEnter(sender); };
            hovering->OnMouseLeave = [this](TControl* sender) { SelImgLangMouseLeave(sender); };
            break;
        case Hover::CategoryTab:
            hovering->OnMouseEnter = [this](TControl* sender) { SelCatMouseEnter(sender); };
            hovering->OnMouseLeave = [this](TControl* sender) { SelCatMouseLeave(sender); };
            break;
        }
    }
    // The press draws the pressed look and the release decides whether the window closes, so a
    // press can be taken back by letting go outside the button.
    ImgClose->OnMouseDown = [this](TControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                   int x, int y) { ImgCloseMouseDown(sender, button, shift, x, y); };
    ImgClose->OnMouseUp = [this](TControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                 int y) { ImgCloseMouseUp(sender, button, shift, x, y); };
}

// Moves relative to the present place, so calls add up: a control at left 40 goes to 50 after a dx
// of 10 and to 60 after the same call again. Sizes stay as they are, and MainImg keeps its place.
void TARFrm::ShiftControls(int dx, int dy) {
    for (const ControlRow& row : ControlTable()) {
        TControl* control = ControlOf(row);
        if (control != MainImg)
            control->SetBounds(control->Left() + dx, control->Top() + dy, control->Width(),
                               control->Height());
    }
}

// MainImgMouseEnter and the mouse watch take ImgBM_Velquor's enabled state as the sign that the
// menu is on, so that control's row must stay switched here.
void TARFrm::SetMenuEnabled(bool enabled) {
    for (const ControlRow& row : ControlTable()) {
        if (row.menu != Menu::Untouched)
            ControlOf(row)->SetEnabled(enabled);
    }
    // Switching the menu off does not touch the starting animation; switching it on stops and
    // hides it.
    if (enabled)
        SetStartingAnimation(false);
    ApplyNormalPictures();
}

// ApplyLanguage calls this too, and that is how the buttons change over to the other language's
// sheet. The two group buttons can be passed over, since each has one sheet for both languages.
void TARFrm::ApplyNormalPictures() {
    for (const ControlRow& row : ControlTable()) {
        if (row.menu == Menu::SwitchedAndNormal)
            SetCell(ControlOf(row), SheetOf(row), CellRow::Normal, 1);
    }
    const bool belarusian = m_session.Language() == Language::Belarusian;
    SetCell(Img_Lang_Switch, PNGCells_Lang, belarusian ? CellRow::SwitchBelarusian : CellRow::SwitchRussian,
            1);
    ShowCategory();
}
