#pragma once

#include "Looks.h"

class QPainter;

/// The two switches of the menu: the category tabs above the road scene and the language toggle.
namespace SelectorArt {

/// Both tabs with `chosen` joined to the card below and the other one in `otherLook`.
void tabs(QPainter& p, Language language, Category chosen, Look otherLook);

/// The language toggle with `active` chosen, captioned in the interface language that it stands for.
void languageSwitch(QPainter& p, Language active, Look look);

} // namespace SelectorArt
