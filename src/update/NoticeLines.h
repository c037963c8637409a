#pragma once

#include <QByteArray>
#include <QList>

/// The lines of a notice, as the maker's tools have always written them: a line ends at a carriage
/// return, at a line feed, or at the pair CR LF, which is one break; LF CR is two breaks. A NUL byte ends
/// the text. The last line needs no terminator, and a terminator at the very end makes no extra empty line.
QList<QByteArray> SplitNoticeLines(const QByteArray& text);

/// The line without the characters 0x00 to 0x20 at either end. Nothing else is a blank: a byte order mark
/// in front stays where it is.
QByteArray TrimNoticeLine(const QByteArray& line);
