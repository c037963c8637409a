#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QtEndian>

/// Little-endian 32-bit words, for writing region blocks (and damaged ones) by hand.
inline QByteArray LittleEndianWords(const QList<qint64>& words) {
    QByteArray out(words.size() * 4, '\0');
    for (qsizetype i = 0; i < words.size(); ++i)
        qToLittleEndian<quint32>(quint32(words[i]), out.data() + i * 4);
    return out;
}

/// A well-formed region block of the rectangles, each given as left, top, right, bottom (right and
/// bottom outside), with the header's array size and bounding rectangle filled in.
inline QByteArray RegionBlock(const QList<QList<qint64>>& rects) {
    qint64 left = 0, top = 0, right = 0, bottom = 0;
    QList<qint64> body;
    for (qsizetype i = 0; i < rects.size(); ++i) {
        const QList<qint64>& r = rects[i];
        left = i == 0 ? r[0] : qMin(left, r[0]);
        top = i == 0 ? r[1] : qMin(top, r[1]);
        right = i == 0 ? r[2] : qMax(right, r[2]);
        bottom = i == 0 ? r[3] : qMax(bottom, r[3]);
        body << r;
    }
    const qint64 count = rects.size();
    return LittleEndianWords({32, 1, count, 16 * count, left, top, right, bottom}) + LittleEndianWords(body);
}
