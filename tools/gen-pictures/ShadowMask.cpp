#include "ShadowMask.h"

#include "WindowShape.h"
#include "menu/MenuLayout.h"

#include <algorithm>
#include <cmath>

namespace ShadowMask {
namespace {

// The shadow is what a window floating above the desktop, lit from the upper left, casts: darkest next
// to the window, fading outwards with the soft edge of a blurred shape, lighter towards the two ends
// where the window's corners let light in, and with ends that start sharp at the corners and grow
// blurred as they leave them, as a penumbra does.
constexpr double EdgeLight = 140; ///< alpha next to the window near the shadow's ends
constexpr double EdgeDeep = 185;  ///< alpha next to the window along the middle of its sides
constexpr double DeepAfter = 48;  ///< pixels from an end before the shadow reaches its depth
constexpr double FadeCentre = 0.25, FadeWidth = 0.25; ///< the blurred edge, in parts of the band
constexpr double PenumbraGrowth = 0.6; ///< pixels of blur along an end per pixel away from the window

double smoothstep(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double normalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

/// The share of the shadow left at distance r (0 next to the window, 1 at the band's outer limit): the
/// edge of a blurred shape, lowered so that it ends at exactly 0.
double fade(double r) {
    if (r >= 1)
        return 0;
    const auto edge = [](double at) { return normalCdf((FadeCentre - at) / FadeWidth); };
    return (edge(r) - edge(1)) / (edge(0) - edge(1));
}

/// The alpha that part `part` of the shape casts on pixel (x, y) outside the shape, 0 where it casts
/// nothing. `right` and `below` are how far its shadow reaches to the right and below it.
double castBy(const QRect& part, int right, int below, int x, int y) {
    const int dx = x - part.right() - 1; // 0 in the first column right of the part
    const int dy = y - part.bottom() - 1;
    if ((dx < 0 && dy < 0) || x < part.left() + 1 || y < part.top() || dx >= right || dy >= below)
        return 0;
    // The 45-degree ends: the right band starts at the part's top row next to it and one row lower per
    // column outwards; the bottom band one column in from the part's left edge and one column further
    // right per row downwards.
    const int topEnd = (y - part.top()) - std::max(dx, 0);
    const int leftEnd = (x - part.left() - 1) - std::max(dy, 0);
    if (topEnd < 0 || leftEnd < 0)
        return 0;

    const double u = std::max(dx, 0) / double(right);
    const double v = std::max(dy, 0) / double(below);
    // How far along its side the pixel lies from the band's end: down from the top along the right side,
    // right from the left along the bottom; the corner is deep in both.
    const int downRight = y - part.top();
    const int alongBottom = x - part.left();
    const double along = dx >= 0 && dy >= 0 ? std::min(downRight, alongBottom)
                         : dx >= 0          ? downRight
                                            : alongBottom;
    const double depth = EdgeLight + (EdgeDeep - EdgeLight) * smoothstep(along / DeepAfter);
    const double penumbraTop = 1 + PenumbraGrowth * std::max(dx, 0);
    const double penumbraLeft = 1 + PenumbraGrowth * std::max(dy, 0);
    const double ends = smoothstep((topEnd + 1) / penumbraTop) * smoothstep((leftEnd + 1) / penumbraLeft);
    return depth * fade(std::hypot(u, v)) * ends;
}

} // namespace

QVector<QRect> shape() {
    const QPoint origin = Layout::ShadowOrigin;
    const QRect window = Layout::Window.translated(origin);
    const QRect ribbonTop(Layout::Ribbon.left() + origin.x(), window.top() - Layout::Margin,
                          Layout::Ribbon.width(), Layout::Margin);
    const QRect startEdge(window.right() + 1, Layout::Start.top() + origin.y(), Layout::Margin,
                          Layout::Start.height());
    return {window, ribbonTop, startEdge};
}

QImage draw() {
    const QSize size = Layout::ShadowPicture;
    const QVector<QRect> parts = shape();
    const QRect window = parts.first();
    // The band ends where the window's shadow ends, for every part: the start button's edge, which
    // sticks out to the right, casts a narrower shadow.
    const int lastColumn = window.right() + Layout::ShadowRight;
    const int lastRow = window.bottom() + Layout::ShadowBelow;

    // Opaque where the window shows: its rectangle less the rounded corners the outline cuts off, so that
    // the desktop shows through there as beside the outline without the shadow.
    const WindowShape outline;
    const QPoint backgroundAt = Layout::ShadowOrigin - QPoint(Layout::Margin, Layout::Margin);
    const auto shows = [&outline, backgroundAt](int x, int y) {
        return outline.contains(x - backgroundAt.x(), y - backgroundAt.y());
    };
    // The band's edges and ends follow the parts' rectangles, as the shadow they cast does.
    const auto opaque = [&parts](int x, int y) {
        return std::any_of(parts.begin(), parts.end(), [x, y](const QRect& r) { return r.contains(x, y); });
    };
    QVector<QVector<double>> alpha(size.height(), QVector<double>(size.width(), 0.0));
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (shows(x, y)) {
                alpha[y][x] = 255;
                continue;
            }
            if (x > lastColumn || y > lastRow)
                continue;
            // A bottom corner cut off the window lies in the shadow the window casts below it.
            if (window.contains(x, y) && y > window.bottom() - Layout::CornerRadius) {
                for (const QRect& part : parts)
                    alpha[y][x] = std::max(
                        alpha[y][x], castBy(part, std::min(Layout::ShadowRight, lastColumn - part.right()),
                                            Layout::ShadowBelow, x, window.bottom() + 1));
                continue;
            }
            for (const QRect& part : parts)
                alpha[y][x] = std::max(alpha[y][x],
                                       castBy(part, std::min(Layout::ShadowRight, lastColumn - part.right()),
                                              Layout::ShadowBelow, x, y));
        }

    // Where the shadows of two parts meet, their depths along the sides may differ by a level: the
    // shadow only ever fades away from the shape, rightwards beyond its right edge (the window's in the
    // rows below it) and downwards beyond its bottom edge (the window's in the columns right of it).
    QVector<int> rightEdge(size.height(), -1), bottomEdge(size.width(), -1);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (opaque(x, y)) {
                rightEdge[y] = std::max(rightEdge[y], x);
                bottomEdge[x] = std::max(bottomEdge[x], y);
            }
    for (int y = window.bottom() + 1; y < size.height(); ++y)
        rightEdge[y] = window.right();
    for (int x = window.right() + 1; x < size.width(); ++x)
        bottomEdge[x] = std::max(bottomEdge[x], window.bottom());
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < size.height(); ++y)
            for (int x = rightEdge[y] + 2; rightEdge[y] >= 0 && x < size.width(); ++x)
                if (alpha[y][x] > alpha[y][x - 1]) {
                    alpha[y][x] = alpha[y][x - 1];
                    changed = true;
                }
        for (int x = 0; x < size.width(); ++x)
            for (int y = bottomEdge[x] + 2; bottomEdge[x] >= 0 && y < size.height(); ++y)
                if (alpha[y][x] > alpha[y - 1][x]) {
                    alpha[y][x] = alpha[y - 1][x];
                    changed = true;
                }
    }

    QImage mask(size, QImage::Format_Indexed8);
    QVector<QRgb> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[i] = qRgb(i, i, i);
    mask.setColorTable(ramp);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = mask.scanLine(y);
        for (int x = 0; x < size.width(); ++x)
            line[x] = uchar(255 - std::lround(alpha[y][x]));
    }
    return mask;
}

} // namespace ShadowMask
