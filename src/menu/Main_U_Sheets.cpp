// The main menu window's sprite sheets: loaded from the stored pictures and cut into cells.
#include "menu/Main_U.h"

#include "menu/StoredPictureDecoder.h"
#include "menu/StoredSheets.h"

#include <iterator>

namespace {
#define TAVIMOR_SHEET_MEMBER(name, cols, rows) &TARFrm::name,
constexpr TPNGCells TARFrm::*kSheets[] = {TAVIMOR_MENU_SHEETS(TAVIMOR_SHEET_MEMBER)};
#undef TAVIMOR_SHEET_MEMBER
} // namespace

// The sheets come from the program's stored form: grid first, then the picture, as a window loads them.
void TARFrm::LoadSheets() {
    const std::span<const StoredSheet> stored = StoredSheets();
    Q_ASSERT(stored.size() == std::size(kSheets));
    for (std::size_t i = 0; i < std::size(kSheets); ++i) {
        TPNGCells& sheet = this->*kSheets[i];
        const QString name = QString::fromLatin1(stored[i].name);
        sheet.setParent(this);
        sheet.setObjectName(name);
        sheet.SetCols(stored[i].cols);
        sheet.SetRows(stored[i].rows);
        sheet.SetPNG(StoredPictureDecoder::Take(name));
    }
}

void TARFrm::SliceAllSheets() {
    // The cells share their sheet's pixels, so cutting costs next to nothing.
    for (TPNGCells TARFrm::*sheet : kSheets)
        (this->*sheet).Slice();
}
