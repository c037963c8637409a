#pragma once

#include <QByteArray>
#include <QString>

/// Upper case of the ASCII letters a to z; every other character stays as it is. Unlike the Unicode
/// upper case, letters such as the long s "ſ" never turn into ASCII ones, so names and switches cannot
/// match through them.
QString UpperAscii(QString text);
QByteArray UpperAscii(QByteArray text);
