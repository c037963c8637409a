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

/// Lets the pages of the pictures the program stores leave its memory, for a menu at rest: its windows keep
/// what they show, and a picture drawn again reads its pages back from the program's file. Does nothing
/// unless the pictures lie read-only in the program's file, where pages let go cannot lose their bytes.
void LetGoOfStoredPixels();
