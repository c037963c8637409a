#pragma once

class QWidget;

/// Gives `window` the outline of the map file "Zider.map" in the current directory, read afresh at every
/// call. Without the file the user is warned and the window stays rectangular; a map that cannot be used
/// leaves it rectangular without a word.
void ApplyWindowShape(QWidget* window);
