#include "platform/Clipboard.h"

#include "text/Cp1251.h"

#include <QClipboard>
#include <QGuiApplication>

// The desktop's clipboard carries one text in Unicode; both formats end there, the 8-bit one after its
// way through code page 1251. A locale entry beside the 8-bit text has no counterpart here.
void Clipboard::PutText8Bit(const QByteArray& text) {
    QGuiApplication::clipboard()->setText(Cp1251ToWide(text), QClipboard::Clipboard);
}

void Clipboard::PutUnicodeText(const QString& text) {
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
