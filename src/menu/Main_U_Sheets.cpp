#include "menu/Main_U.h"

#include "menu/StoredPictureDecoder.h"
#include "menu/StoredSheets.h"

#include <array>
#include <utility>

namespace {
template <typename Form> auto SheetsOf(Form& form) {
    return std::array<std::pair<TPNGCells*, const char*>, 25>{{
        {&form.PNGCells_Velquor_RU, "PNGCells_Velquor_RU"},
        {&form.PNGCells_Velquor_BY, "PNGCells_Velquor_BY"},
        {&form.PNGCells_Lic_RU, "PNGCells_Lic_RU"},
        {&form.PNGCells_Lic_BY, "PNGCells_Lic_BY"},
        {&form.PNGCells_Readme_RU, "PNGCells_Readme_RU"},
        {&form.PNGCells_Readme_BY, "PNGCells_Readme_BY"},
        {&form.PNGCells_Info_RU, "PNGCells_Info_RU"},
        {&form.PNGCells_Info_BY, "PNGCells_Info_BY"},
        {&form.PNGCells_Close_RU, "PNGCells_Close_RU"},
        {&form.PNGCells_Close_BY, "PNGCells_Close_BY"},
        {&form.PNGCells_Tavimor, "PNGCells_Tavimor"},
        {&form.PNGCells_ChangePDD_RU, "PNGCells_ChangePDD_RU"},
        {&form.PNGCells_ChangePDD_BY, "PNGCells_ChangePDD_BY"},
        {&form.PNGCells_Adm_RU, "PNGCells_Adm_RU"},
        {&form.PNGCells_Adm_BY, "PNGCells_Adm_BY"},
        {&form.PNGCells_Exit_RU, "PNGCells_Exit_RU"},
        {&form.PNGCells_Exit_BY, "PNGCells_Exit_BY"},
        {&form.PNGCells_VK, "PNGCells_VK"},
        {&form.PNGCells_OK, "PNGCells_OK"},
        {&form.PNGCells_Lang, "PNGCells_Lang"},
        {&form.PNGCells_PDDTitle, "PNGCells_PDDTitle"},
        {&form.PNGCells_Cat_RU, "PNGCells_Cat_RU"},
        {&form.PNGCells_Cat_BY, "PNGCells_Cat_BY"},
        {&form.PNGCells_Cars, "PNGCells_Cars"},
        {&form.PNGCells_StartingAni, "PNGCells_StartingAni"},
    }};
}

} // namespace

// The sheets come from the program's stored form: grid first, then the picture, as a window loads them.
void TARFrm::LoadSheets() {
    const auto sheets = SheetsOf(*this);
    for (const auto& [sheet, name] : sheets) {
        sheet->setParent(this);
        sheet->setObjectName(QString::fromLatin1(name));
    }
    for (const auto& [sheet, name] : sheets) {
        const QString key = QString::fromLatin1(name);
        if (const StoredSheet* stored = FindStoredSheet(key)) {
            sheet->SetCols(stored->cols);
            sheet->SetRows(stored->rows);
            sheet->SetPNG(StoredPictureDecoder::Take(key));
        }
    }
}

void TARFrm::SliceAllSheets() {
    // The cells share their sheet's pixels, so cutting costs next to nothing.
    for (const auto& [sheet, name] : SheetsOf(*this))
        sheet->Slice();
}
