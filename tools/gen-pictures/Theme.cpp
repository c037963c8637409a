/*
 * Stateless helpers for the drawing code: each builds a new colour or font and leaves its
 * arguments as they were.
 */
#include "Theme.h"

namespace Theme {

QColor withAlpha(const QColor& c, int alpha) {
    QColor r = c;
    r.setAlpha(alpha);
    return r;
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    // t is not clamped, so values outside 0 to 1 extrapolate; 0 and 200 at t = 0.25 give 50.
    auto lerp = [t](int x, int y) { return qRound(x + (y - x) * t); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QFont font(int pixelSize, QFont::Weight weight, Face face) {
    QFont f(face == Face::Narrow ? QStringLiteral("Liberation Sans Narrow")
                                 : QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace Theme
