#pragma once

#include <QString>

/// The plain warning box used while the menu's own windows do not exist: a warning icon, OK, and the
/// caption " " + title. Returns when the user has closed it.
void WarningBox(const QString& title, const QString& text);
