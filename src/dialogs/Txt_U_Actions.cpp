// What a click on a link and the viewer's copy do.
#include "dialogs/DocumentView.h"
#include "dialogs/Txt_U.h"
#include "platform/Clipboard.h"
#include "platform/Shell.h"
#include "text/Cp1251.h"

namespace {

/// True when nothing but characters up to the blank is left of `text`.
bool IsBlank(const QByteArray& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x20)
            return false;
    }
    return true;
}

} // namespace

void TTxtFrm::RichViewJump(const QString& linkText) {
    QByteArray target = WideToCp1251(linkText);
    if (target.contains('@'))
        target.prepend("mailto:");
    if (IsBlank(target))
        return;
    // The viewer stays open; the browser or the mail program comes up beside it.
    Shell::Open(target);
}

void TTxtFrm::RichViewCopy() {
    PutTextOnClipboard(WideToCp1251(RichView->SelectedText()));
}

void TTxtFrm::PutTextOnClipboard(const QByteArray& text) {
    Clipboard::PutText8Bit(text);
}

void TTxtFrm::TNTPopCloseClick() {
    close();
}
