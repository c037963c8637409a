#pragma once

#include <QByteArray>
#include <QString>

/// Stands in for the system clipboard's two text formats. Each call replaces what the clipboard held.
namespace Clipboard {
/// The 8-bit format: `text` is code page 1251, so what lands on the clipboard is the text as that code
/// page could hold it (a character outside it has already become "?").
void PutText8Bit(const QByteArray& text);
/// The 16-bit format: the text as it is.
void PutUnicodeText(const QString& text);
} // namespace Clipboard
