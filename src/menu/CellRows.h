#pragma once

/// What each row of the main menu window's sheets shows. A button's sheet holds its looks one under the
/// other; the language switch, the title and the category tabs hold one picture per state.
namespace CellRow {
inline constexpr int Normal = 1;
inline constexpr int Lit = 2;
inline constexpr int Pressed = 3; ///< The close button only.

// PNGCells_Lang: the switch set to a language, and lit under the pointer.
inline constexpr int SwitchRussian = 1;
inline constexpr int SwitchBelarusian = 2;
inline constexpr int SwitchBelarusianLit = 3;
inline constexpr int SwitchRussianLit = 4;

// PNGCells_PDDTitle.
inline constexpr int TitleRussian = 1;
inline constexpr int TitleBelarusian = 2;

// PNGCells_Cat_RU and PNGCells_Cat_BY: the chosen tab, and the other one lit under the pointer.
inline constexpr int TabsAB = 1;
inline constexpr int TabsABWithBCLit = 2;
inline constexpr int TabsBC = 3;
inline constexpr int TabsBCWithABLit = 4;
} // namespace CellRow

/// The columns of PNGCells_Cars, whose row is the category: the car at rest and the two frames of its
/// short drive.
namespace CarsColumn {
inline constexpr int AtRest = 1;
inline constexpr int Frame2 = 2;
inline constexpr int Frame3 = 3;
} // namespace CarsColumn
