#pragma once

#include "dialogs/TextDocument.h"

#include <functional>

/// Answers the style number for an item of style `current` that becomes a link (`toLink`) or plain text
/// again; it may add entries to the style table. The viewers hand over ChooseLinkStyle on their own
/// table.
using TLinkStyleChooser = std::function<int(int current, bool toLink)>;

/// Turns every web and e-mail address in the document's text items into an item of its own in the link
/// style, the text around it staying in items of the old style that continue the same paragraph. An
/// address is a word, between the delimiters of IsWordDelimiter, that IsLinkWord accepts. True when an item
/// changed. An item whose link style is its own style already (a link) is left as it is, so a second run
/// changes nothing.
bool AddHyperlinks(TTextDocument& document, const TLinkStyleChooser& chooser);
/// AddHyperlinks over the items from `first` up to `end` only, so that a long document can be converted a
/// slice at a time. Answers where the items that were at `end` stand now; `changed` is set when an item
/// changed.
std::size_t AddHyperlinks(TTextDocument& document, const TLinkStyleChooser& chooser, std::size_t first,
                          std::size_t end, bool& changed);

/// Gives every item of a hyperlink style the plain style the chooser answers, then joins neighbouring items
/// that now share a style within a paragraph, so that the pieces AddHyperlinks made are one item again.
/// True when an item changed.
bool RemoveHyperlinks(TTextDocument& document, const TLinkStyleChooser& chooser);
