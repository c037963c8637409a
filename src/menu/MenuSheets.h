#pragma once

/// Every sprite sheet of the main menu window, in the order the window declares and decodes them: the
/// name (the window's member and the embedded picture of the same name), the columns and the rows of
/// its grid. The one list that the window, the stored pictures and the decoder all read.
#define TAVIMOR_MENU_SHEETS(SHEET)                                                                           \
    SHEET(PNGCells_Velquor_RU, 1, 3)                                                                         \
    SHEET(PNGCells_Velquor_BY, 1, 3)                                                                         \
    SHEET(PNGCells_Lic_RU, 1, 3)                                                                             \
    SHEET(PNGCells_Lic_BY, 1, 3)                                                                             \
    SHEET(PNGCells_Readme_RU, 1, 3)                                                                          \
    SHEET(PNGCells_Readme_BY, 1, 3)                                                                          \
    SHEET(PNGCells_Info_RU, 1, 3)                                                                            \
    SHEET(PNGCells_Info_BY, 1, 3)                                                                            \
    SHEET(PNGCells_Close_RU, 1, 3)                                                                           \
    SHEET(PNGCells_Close_BY, 1, 3)                                                                           \
    SHEET(PNGCells_Tavimor, 1, 3)                                                                            \
    SHEET(PNGCells_ChangePDD_RU, 1, 2)                                                                       \
    SHEET(PNGCells_ChangePDD_BY, 1, 2)                                                                       \
    SHEET(PNGCells_Adm_RU, 1, 2)                                                                             \
    SHEET(PNGCells_Adm_BY, 1, 2)                                                                             \
    SHEET(PNGCells_Exit_RU, 1, 2)                                                                            \
    SHEET(PNGCells_Exit_BY, 1, 2)                                                                            \
    SHEET(PNGCells_VK, 1, 2)                                                                                 \
    SHEET(PNGCells_OK, 1, 2)                                                                                 \
    SHEET(PNGCells_Lang, 1, 4)                                                                               \
    SHEET(PNGCells_PDDTitle, 1, 2)                                                                           \
    SHEET(PNGCells_Cat_RU, 1, 4)                                                                             \
    SHEET(PNGCells_Cat_BY, 1, 4)                                                                             \
    SHEET(PNGCells_Cars, 3, 2)                                                                               \
    SHEET(PNGCells_StartingAni, 6, 1)
