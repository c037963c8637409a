#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

/// Where every picture and control of the menu lies, in window coordinates of the 720 × 480 window: the
/// picture generator draws the pictures to these places and the main menu window puts its controls there
/// (most of them follow from the pictures' sizes, which a test holds to these places). The background
/// picture is 9 pixels larger on every side; its pixel (x + 9, y + 9) lies under window pixel (x, y).
namespace Layout {

inline constexpr int Margin = 9;
inline constexpr QSize Background{738, 498};
inline constexpr QRect Window{0, 0, 720, 480};
inline constexpr int CornerRadius = 10;

inline constexpr QRect Title{399, 1, 320, 95};
inline constexpr QRect Close{623, 1, 93, 36};
inline constexpr QRect CatTab{0, 84, 400, 42};
inline constexpr QRect Cars{0, 126, 429, 180};
inline constexpr QRect Lang{0, 306, 201, 47};
inline constexpr QRect LangHotspot{40, 324, 120, 26};
inline constexpr QRect VK{606, 129, 57, 58};
inline constexpr QRect OK{663, 129, 57, 58};
inline constexpr QRect Start{455, 190, 274, 77};
inline constexpr QRect StartingAni{585, 217, 62, 20};
inline constexpr QRect ChangePDD{470, 297, 195, 25};
inline constexpr QRect Adm{470, 335, 195, 25};
inline constexpr QRect Exit{470, 373, 195, 25};
inline constexpr QRect Velquor{0, 428, 264, 52};
inline constexpr QRect Lic{264, 428, 166, 52};
inline constexpr QRect Readme{430, 428, 138, 52};
inline constexpr QRect Help{568, 428, 152, 52};
inline constexpr QRect Tip{45, 371, 360, 32};
/// Where a click chooses a category: each tab's column of the tab strip.
inline constexpr QRect TabHotspotAB{0, 84, 219, 42};
inline constexpr QRect TabHotspotBC{219, 84, 157, 42};
/// A control the menu keeps hidden, with no picture.
inline constexpr QRect ShMdl{238, 359, 8, 57};

/// The year ribbon hangs from the very top of the background picture; its first 9 rows stick out above
/// the window.
inline constexpr QRect Ribbon{68, -9, 97, 58};

/// The card with the road scene below the category tabs, and the two tabs on top of it; each tab lies
/// inside its hotspot (AB columns 0 to 218, BC columns 219 to 375).
inline constexpr QRect Card{10, 126, 410, 174};
inline constexpr QRect TabAB{10, 86, 204, 40};
inline constexpr QRect TabBC{222, 86, 150, 40};

/// The shadow window's picture: the menu with its shadow. The window's top-left corner lies at
/// ShadowOrigin in it, and the background picture's at ShadowOrigin − (Margin, Margin).
inline constexpr QSize ShadowPicture{773, 542};
inline constexpr QPoint ShadowOrigin{9, 18};
/// How far the shadow reaches beyond the right and the bottom edge of the window.
inline constexpr int ShadowRight = 39;
inline constexpr int ShadowBelow = 27;

/// A rectangle in window coordinates moved into background coordinates.
constexpr QRect onBackground(const QRect& r) {
    return r.translated(Margin, Margin);
}

} // namespace Layout
