// The main menu window as a screen reader sees it: every button named by its tip, pressed as a click.
#include "menu/Main_U.h"

#include "menu/Tips.h"

QString TARFrm::AccessibleName(const TControl* control) const {
    const TipText* tip = FindTip(TipOf(control));
    if (!tip)
        return {};
    // The tip line breaks its text where the line runs out; a name is read as one line.
    return m_session.Pick(tip->russian, tip->belarusian).replace(u'\r', u' ');
}

void TARFrm::AccessiblePress(TControl* control) {
    // The close button answers its own release rule rather than a click.
    if (control == ImgClose) {
        close();
        return;
    }
    TImageForm::AccessiblePress(control);
}
