#pragma once

#include <QByteArray>
#include <QString>

/// Code page 1251, whatever the system's locale says. Every byte is a character: the undefined 0x98
/// becomes U+0098.
QString Cp1251ToWide(const QByteArray& text);
/// The 8-bit form of a text; characters outside code page 1251 become "?".
QByteArray WideToCp1251(const QString& text);
