#pragma once

#include <QString>

/// The text with every line break (CR LF, a lone CR, a lone LF) turned into one "\n", the form the
/// text layout takes.
QString NormaliseLineBreaks(const QString& text);
