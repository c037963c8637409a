#pragma once

#include <QString>

/// The tips by number: two that belong to no control, then one for each control that explains itself.
namespace TipNumber {
inline constexpr int Default = 0;        ///< The owner line and the maker's city.
inline constexpr int Waiting = 10;       ///< While the training program runs.
inline constexpr int Start = 2;          ///< The start button
inline constexpr int Responsibility = 3; ///< The page on administrative responsibility
inline constexpr int Exit = 4;           ///< The exit button
inline constexpr int RuleChanges = 6;    ///< The page on the changes to the rules
inline constexpr int Links = 7;          ///< The useful links
inline constexpr int Readme = 8;         ///< The description
inline constexpr int Close = 9;          ///< The close button
inline constexpr int MakerSite = 11;     ///< The maker's site
inline constexpr int Licence = 12;       ///< The licence agreement
inline constexpr int Language = 14;      ///< The language switch
inline constexpr int CategoryAB = 16;    ///< The AB tab
inline constexpr int CategoryBC = 17;    ///< The BC tab
inline constexpr int GroupVK = 18;       ///< The VK group
inline constexpr int GroupOK = 19;       ///< The OK group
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
