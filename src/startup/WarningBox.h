#pragma once

#include <QString>

/// A modal system box without an owner: warning icon, one OK button, the caption exactly as given.
/// Used while the menu's own windows do not exist. Returns when the user has closed it.
void SystemBox(const QString& caption, const QString& text);

/// The plain warning box: the system box with the caption " " + title.
void WarningBox(const QString& title, const QString& text);
