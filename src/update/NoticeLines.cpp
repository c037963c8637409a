/*
 * Cuts a notice's raw bytes into lines and strips blanks from the ends of a single line.
 */
#include "update/NoticeLines.h"

QList<QByteArray> SplitNoticeLines(const QByteArray& text) {
    const qsizetype nul = text.indexOf('\0');
    const qsizetype end = nul < 0 ? text.size() : nul;
    QList<QByteArray> lines;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const char c = text.at(i);
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        ++i;
        // "a\r\nb" gives "a" and "b"; without this step an empty line would come between them.
        if (c == '\r' && i < end && text.at(i) == '\n')
            ++i;
        start = i;
    }
    if (start < end)
        lines.append(text.mid(start, end - start));
    return lines;
}

QByteArray TrimNoticeLine(const QByteArray& line) {
    // Where char is signed, bytes from 0x80 up are negative and would count as blanks without the
    // cast.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && blank(line.at(first)))
        ++first;
    while (last > first && blank(line.at(last - 1)))
        --last;
    return line.mid(first, last - first);
}
