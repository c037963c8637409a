#pragma once

#include <QFont>
#include <QString>

/// The message dialog's font: "MS Sans Serif" as the launcher names it, which main maps to Liberation
/// Sans, at the pixel size whose letter "A" is 13 pixels high, the height the dialog's layout rests on.
QFont MsgFont();

/// Height of the letter "A" in `font`, the step by which the dialog grows per line of text.
int MsgLetterHeight(const QFont& font);

/// Number of lines `text` takes when word-wrapped at `width` pixels in `font`. Explicit breaks ("\n")
/// count; an empty last line does not, so a trailing break adds nothing and an empty text has none.
int CountDisplayLines(const QString& text, const QFont& font, int width);

/// Outer height of the dialog for a text of `lines` lines whose letter "A" is `letterHeight` high: two
/// lines fit the design height, every further line adds one letter height.
int MsgOuterHeight(int lines, int letterHeight);
