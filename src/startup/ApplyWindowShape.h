#pragma once

#include <cstdint>

class QPoint;
class QWidget;

/// Gives `window` the outline of the map file "Zider.map" in the current directory, read afresh at every
/// call. Without the file the user is warned in `language` and the window stays rectangular; a map that
/// cannot be used leaves it rectangular without a word.
void ApplyWindowShape(QWidget* window, uint8_t language);

/// Gives `window`, which shows the outline's middle part from `offset` on, the corners of that outline:
/// the map's outline moved by −`offset` and cut to the window. Without a usable map the window stays
/// rectangular without a word: its corners are only a look.
void ApplyWindowCorners(QWidget* window, QPoint offset);
