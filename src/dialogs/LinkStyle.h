#pragma once

#include "dialogs/DocumentStyles.h"
#include "dialogs/Hyperlinks.h"

/// The colour of a link in every viewer of the launcher.
inline constexpr uint32_t kLinkColour = Rgb(0, 128, 192);

/// The style number for an item of style `current` when it becomes a link (`toLink`) or plain text again.
/// Links are the current style underlined, in the link colour, with the hand cursor; plain text loses the
/// underline and takes the window-text colour. An equal entry is reused, the current one first, then the
/// table from its start; only when none exists is the new style appended, marked as added at run time, so
/// repeated conversions never grow the table. A style number the table does not hold is answered
/// unchanged.
int ChooseLinkStyle(TDocumentStyles& styles, int current, bool toLink);

/// ChooseLinkStyle over `styles`, the chooser the viewers hand to AddHyperlinks and RemoveHyperlinks. The
/// table must outlive the chooser.
TLinkStyleChooser LinkStyleChooser(TDocumentStyles& styles);
