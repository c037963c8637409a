// What a click on a link does.
#include "dialogs/LinkWords.h"
#include "dialogs/Txt_U.h"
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
    const QByteArray target = LinkTarget(WideToCp1251(linkText));
    if (IsBlank(target))
        return;
    // The viewer stays open; the browser or the mail program comes up beside it.
    Shell::Open(target);
}
