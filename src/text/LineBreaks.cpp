/*
 * Copies a text unit by unit, writing a line feed for each carriage return and swallowing the line
 * feed paired with it.
 */
#include "text/LineBreaks.h"

QString NormaliseLineBreaks(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r')) {
            result += QLatin1Char('\n');
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}
