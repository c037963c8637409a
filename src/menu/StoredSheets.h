#pragma once

#include "controls/PNGPicture.h"

#include <QByteArray>
#include <QString>
#include <span>

/// One sprite sheet of the main window as it is stored with the program: the name of its picture and
/// its grid. The picture itself is the embedded PNG of the same name.
struct StoredSheet {
    const char* name;
    int cols;
    int rows;
};

/// The main window's sheets, in the order the window declares them.
std::span<const StoredSheet> StoredSheets();

/// The stored sheet of that name, or nullptr.
const StoredSheet* FindStoredSheet(const QString& name);

/// The bytes of the embedded PNG picture of that name (":/pictures/<name>.png"): the background, a
/// sheet, a dialog icon. Empty when there is no such picture.
QByteArray StoredPicture(const QString& name);

/// The picture of that name (the background or a sheet) as the program stores it, decoded: read in
/// place, with nothing decoded or copied. Empty when the program stores no such picture.
TPNGPicture StoredPixels(const QString& name);
