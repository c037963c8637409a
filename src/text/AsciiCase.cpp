/*
 * Shifts lower-case ASCII letters in a by-value copy, so the caller's text stays unchanged; 'k'
 * (107) becomes 'K' (75).
 */
#include "text/AsciiCase.h"

QString UpperAscii(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return text;
}

QByteArray UpperAscii(QByteArray text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}
