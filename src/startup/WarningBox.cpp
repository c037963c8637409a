#include "startup/WarningBox.h"

#include "startup/SystemBoxes.h"

void WarningBox(const QString& title, const QString& text) {
    SystemBoxes::show(QLatin1Char(' ') + title, text);
}
