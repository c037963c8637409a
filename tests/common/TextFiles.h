#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

/// The lines of a small text file a test's helper program wrote, without the empty one after the last
/// line break; empty when the file is missing.
inline QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
