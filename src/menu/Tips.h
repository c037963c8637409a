#pragma once

#include <QString>

/// The tips that belong to no control.
namespace TipNumber {
inline constexpr int Default = 0;  ///< The owner line and the maker's city.
inline constexpr int Waiting = 10; ///< While the training program runs.
} // namespace TipNumber

/// One line of the tip table: the texts in both languages (a CR starts a new line) and whether the tip
/// fits the tip line in one line, which decides where the line is placed.
struct TipText {
    int number;
    const char* russian;
    const char* belarusian;
    bool oneLine;
};

/// The tip of that number, or nullptr for a number the menu does not use.
const TipText* FindTip(int number);

/// The first line of the default tip: "©", two blanks, the maker in the current language, a comma and
/// a blank, then the publication years. Empty for a language the menu does not know.
QString OwnerLine(int language, const QString& publicationYears);
/// The maker's city, the second line of the default tip.
QString MakerCity(int language);
