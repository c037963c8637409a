#pragma once

#include <QColor>
#include <QFont>

/// The menu's one colour scheme and its fonts: calm navy and steel blue with amber road-sign accents.
namespace Theme {

inline const QColor Navy{0x14, 0x21, 0x3D};
inline const QColor DeepBlue{0x1B, 0x2D, 0x4F};
inline const QColor Steel{0x2E, 0x4A, 0x6F};
inline const QColor Slate{0x49, 0x68, 0x8F};
inline const QColor LightSteel{0xB3, 0xCB, 0xE0};
inline const QColor Amber{0xF2, 0xB6, 0x32};
inline const QColor AmberLit{0xFF, 0xD1, 0x66};
inline const QColor AmberDeep{0xC9, 0x8A, 0x12};
inline const QColor OffWhite{0xF3, 0xF5, 0xF8};
/// Only the close and exit buttons use it.
inline const QColor SignalRed{0xC8, 0x32, 0x3C};
/// What lies outside the menu's outline. Without the shadow the map cuts it away; with the shadow the
/// rectangular window shows it only in the few pixels its rounded corners leave.
inline const QColor Outside{0x0B, 0x12, 0x20};
/// The top of the road scene's sky, which the chosen category tab shares.
inline const QColor CardTop{0x22, 0x39, 0x5E};
/// The menu's own ground, a shade darker than navy so that panels stand out from it.
inline const QColor Ground{0x10, 0x1A, 0x30};

/// The colour with its alpha replaced.
QColor withAlpha(const QColor& c, int alpha);
/// A mix of two colours, t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, qreal t);

enum class Face { Regular, Narrow };

/// An antialiased, hinted sans face at a pixel size.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal, Face face = Face::Regular);

} // namespace Theme
