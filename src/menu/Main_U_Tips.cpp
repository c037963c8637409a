/*
 * Keeps the tip line and the pictures in step with the pointer, in the language and category held
 * by app(). Enter handlers show a tip and may light a picture, and leave handlers put back the
 * picture but not the tip. The default tip returns when the pointer comes onto a background
 * picture or when the timer finds it outside the window, in both cases only while ImgBM_Velquor is
 * enabled. Looks change by picking another row of a sheet.
 */
#include "menu/Main_U.h"

#include "menu/Tips.h"
#include "startup/AppState.h"
#include "startup/Texts.h"

#include <QCursor>

// Gives null for a language other than 0 or 1, so callers must test the result; they then leave
// the picture as it is.
TPNGCells* TARFrm::SheetFor(TPNGCells& russian, TPNGCells& belarusian) const {
    switch (app().language) {
    case 0:
        return &russian;
    case 1:
        return &belarusian;
    default:
        return nullptr;
    }
}

void TARFrm::ShowTip(int number) {
    LTip->Hide();
    QString text;
    bool oneLine = false;
    if (number == 0) {
        text = m_ownerLine + QLatin1Char('\r') + MakerCity(app().language);
    } else if (const TipText* tip = FindTip(number)) {
        text = Pick(tip->russian, tip->belarusian);
        oneLine = tip->oneLine;
    }
    // A number without a tip leaves the line empty; the menu never asks for one.
    const int centre = ShMdl->Top() + ShMdl->Height() / 2;
    // A one-line text is taken to fill the upper half of the label, so its middle lies a quarter
    // down. With centre 120 and label height 32, one line puts the top at 112, two lines at 104.
    LTip->SetTop(oneLine ? centre - LTip->Height() / 4 : centre - LTip->Height() / 2);
    LTip->SetCaption(text);
    LTip->Show();
}

void TARFrm::ConnectHoverLook(const HoverLook& look) {
    // The look is copied into the handler because the caller passes a temporary.
    look.control->OnMouseEnter = [this, look](TControl*) {
        if (TPNGCells* sheet = look.belarusian ? SheetFor(*look.russian, *look.belarusian) : look.russian)
            SetCell(look.control, *sheet, 2, 1);
        ShowTip(look.tip);
    };
    look.control->OnMouseLeave = [this, look](TControl*) {
        if (TPNGCells* sheet = look.belarusian ? SheetFor(*look.russian, *look.belarusian) : look.russian)
            SetCell(look.control, *sheet, 1, 1);
    };
}

void TARFrm::MainImgMouseEnter(TControl*) {
    // While the menu is off the tip line keeps what it says (the waiting tip during a launch).
    if (ImgBM_Velquor->Enabled())
        ShowTip(0);
}

void TARFrm::ImgCloseMouseDown(TControl*, Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
    if (button != Qt::LeftButton)
        return;
    if (TPNGCells* sheet = SheetFor(PNGCells_Close_RU, PNGCells_Close_BY))
        SetCell(ImgClose, *sheet, 3, 1);
}

void TARFrm::ImgCloseMouseUp(TControl*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (button != Qt::LeftButton)
        return;
    // Both edges count as on the button.
    if (0 <= x && x <= ImgClose->Width() && 0 <= y && y <= ImgClose->Height()) {
        close();
        return;
    }
    if (TPNGCells* sheet = SheetFor(PNGCells_Close_RU, PNGCells_Close_BY))
        SetCell(ImgClose, *sheet, 1, 1);
}

// Language 0 uses row 1 at rest and row 4 when lit, language 1 rows 2 and 3.
void TARFrm::SelImgLangMouseEnter(TControl*) {
    if (app().language == 0)
        SetCell(Img_Lang_Switch, PNGCells_Lang, 4, 1);
    else if (app().language == 1)
        SetCell(Img_Lang_Switch, PNGCells_Lang, 3, 1);
    ShowTip(14);
}

void TARFrm::SelImgLangMouseLeave(TControl*) {
    if (app().language == 0)
        SetCell(Img_Lang_Switch, PNGCells_Lang, 1, 1);
    else if (app().language == 1)
        SetCell(Img_Lang_Switch, PNGCells_Lang, 2, 1);
}

// Only the tab that is not chosen lights up; the chosen one just explains itself.
void TARFrm::SelCatMouseEnter(TControl* sender) {
    const bool ab = sender == ImageMouse_SelCat_AB;
    TPNGCells* sheet = SheetFor(PNGCells_Cat_RU, PNGCells_Cat_BY);
    // With category 2 chosen, pointing at the AB tab shows row 4, and leaving it brings back row
    // 3.
    if (sheet && ab && app().category == 2)
        SetCell(ImageMouse_CatTab, *sheet, 4, 1);
    else if (sheet && !ab && app().category == 1)
        SetCell(ImageMouse_CatTab, *sheet, 2, 1);
    ShowTip(ab ? 16 : 17);
}

void TARFrm::SelCatMouseLeave(TControl* sender) {
    const bool ab = sender == ImageMouse_SelCat_AB;
    TPNGCells* sheet = SheetFor(PNGCells_Cat_RU, PNGCells_Cat_BY);
    if (sheet && ab && app().category == 2)
        SetCell(ImageMouse_CatTab, *sheet, 3, 1);
    else if (sheet && !ab && app().category == 1)
        SetCell(ImageMouse_CatTab, *sheet, 1, 1);
}

void TARFrm::TimerMouseWatchTimer() {
    if (!ImgBM_Velquor->Enabled())
        return;
    // The full window rectangle counts, also corners that the window's outline cuts away.
    const QPoint pointer = QCursor::pos();
    const QRect frame = geometry();
    // The comparisons are strict, so with left 100 and width 50 the pointer counts as inside from
    // 101 to 149.
    const bool inside = frame.left() < pointer.x() && pointer.x() < frame.left() + frame.width() &&
                        frame.top() < pointer.y() && pointer.y() < frame.top() + frame.height();
    if (!inside)
        ShowTip(0);
}
