// The main menu window's answers to the pointer: the tip line, the looks of the switch, the tabs and the
// close button, and the watch that brings the default tip back when the pointer has left the window.
#include "menu/Main_U.h"

#include "controls/WindowPlacement.h"
#include "menu/CellRows.h"
#include "menu/Tips.h"
#include "session/Session.h"

#include <QCursor>

TPNGCells& TARFrm::SheetFor(TPNGCells& russian, TPNGCells& belarusian) const {
    return m_session.Language() == Language::Belarusian ? belarusian : russian;
}

TARFrm::TipLine TARFrm::TipLineFor(int number) const {
    QString text;
    bool oneLine = false;
    if (number == TipNumber::Default) {
        text = m_ownerLine + QLatin1Char('\r') + MakerCity(m_session.Language());
    } else if (const TipText* tip = FindTip(number)) {
        text = m_session.Pick(tip->russian, tip->belarusian);
        oneLine = tip->oneLine;
    }
    // A number without a tip leaves the line empty; the menu never asks for one.
    const int centre = ShMdl->Top() + ShMdl->Height() / 2;
    return {text, oneLine ? centre - LTip->Height() / 4 : centre - LTip->Height() / 2};
}

void TARFrm::ShowTip(int number) {
    LTip->Hide();
    const TipLine line = TipLineFor(number);
    LTip->SetTop(line.top);
    LTip->SetCaption(line.text);
    LTip->Show();
}

void TARFrm::DrawFirstTipAhead() {
    const TipLine line = TipLineFor(TipNumber::Default);
    const QRect box(LTip->Left(), line.top, LTip->Width(), LTip->Height());
    LTip->DrawAhead(line.text, PaintedBelow(LTip, box));
}

void TARFrm::MainImgMouseEnter(TControl*) {
    // While the menu is off the tip line keeps what it says (the waiting tip during a launch).
    if (ImgBM_Velquor->Enabled())
        ShowTip(TipNumber::Default);
}

void TARFrm::ImgCloseMouseDown(TControl*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (button != Qt::LeftButton)
        return;
    SetCell(ImgClose, SheetFor(PNGCells_Close_RU, PNGCells_Close_BY), CellRow::Pressed, 1);
}

void TARFrm::ImgCloseMouseUp(TControl*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (button != Qt::LeftButton)
        return;
    // Both edges count as on the button.
    if (0 <= x && x <= ImgClose->Width() && 0 <= y && y <= ImgClose->Height()) {
        close();
        return;
    }
    SetCell(ImgClose, SheetFor(PNGCells_Close_RU, PNGCells_Close_BY), CellRow::Normal, 1);
}

void TARFrm::SelImgLangMouseEnter(TControl* sender) {
    const bool belarusian = m_session.Language() == Language::Belarusian;
    SetCell(Img_Lang_Switch, PNGCells_Lang,
            belarusian ? CellRow::SwitchBelarusianLit : CellRow::SwitchRussianLit, 1);
    ShowTip(TipOf(sender));
}

void TARFrm::SelImgLangMouseLeave(TControl*) {
    const bool belarusian = m_session.Language() == Language::Belarusian;
    SetCell(Img_Lang_Switch, PNGCells_Lang, belarusian ? CellRow::SwitchBelarusian : CellRow::SwitchRussian,
            1);
}

// Only the tab that is not chosen lights up; the chosen one just explains itself.
void TARFrm::SelCatMouseEnter(TControl* sender) {
    const bool ab = sender == ImageMouse_SelCat_AB;
    TPNGCells& tabs = SheetFor(PNGCells_Cat_RU, PNGCells_Cat_BY);
    if (ab && m_session.Category() == Category::BC)
        SetCell(ImageMouse_CatTab, tabs, CellRow::TabsBCWithABLit, 1);
    else if (!ab && m_session.Category() == Category::AB)
        SetCell(ImageMouse_CatTab, tabs, CellRow::TabsABWithBCLit, 1);
    ShowTip(TipOf(sender));
}

void TARFrm::SelCatMouseLeave(TControl* sender) {
    const bool ab = sender == ImageMouse_SelCat_AB;
    TPNGCells& tabs = SheetFor(PNGCells_Cat_RU, PNGCells_Cat_BY);
    if (ab && m_session.Category() == Category::BC)
        SetCell(ImageMouse_CatTab, tabs, CellRow::TabsBC, 1);
    else if (!ab && m_session.Category() == Category::AB)
        SetCell(ImageMouse_CatTab, tabs, CellRow::TabsAB, 1);
}

void TARFrm::TimerMouseWatchTimer() {
    if (!ImgBM_Velquor->Enabled())
        return;
    // The full window rectangle counts, also corners that the window's outline cuts away.
    const QPoint pointer = QCursor::pos();
    const QRect frame = ScreenRect(this);
    const bool inside = frame.left() < pointer.x() && pointer.x() < frame.left() + frame.width() &&
                        frame.top() < pointer.y() && pointer.y() < frame.top() + frame.height();
    if (!inside)
        ShowTip(TipNumber::Default);
}
