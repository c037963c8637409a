/*
 * Works out which pixels of the menu's background are visible and keeps them as horizontal runs,
 * one list a row. The constructor fills the rows once from the layout, and the pixel test, the
 * region and the binary block are all derived from them. A run's right end is exclusive while
 * QRect's right() and bottom() are inclusive, hence the + 1 in the conversions.
 */
#include "WindowShape.h"

#include "menu/MenuLayout.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

/// How far the rounded corner eats into row `y` of a corner `r` rows high, counted from the outer
/// edge: a pixel belongs to the window when its centre lies inside the corner's circle.
int cornerInset(int rowFromEdge, int r) {
    const double dy = r - (rowFromEdge + 0.5);
    const double dx = std::sqrt(std::max(0.0, double(r) * r - dy * dy));
    // The result is the number of pixels cut off. With r = 8 the outermost row has dy = 7.5 and dx
    // = 2.78, so floor(5.72) cuts 5; the eighth row cuts none.
    return int(std::floor(r + 0.5 - dx));
}

// Fixes the byte order, so the block is the same whatever machine writes it.
void appendInt(QByteArray& out, qint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

} // namespace

WindowShape::WindowShape() {
    const QSize size = Layout::Background;
    const QRect window = Layout::onBackground(Layout::Window);
    const QRect ribbonTop(Layout::onBackground(Layout::Ribbon).left(), 0, Layout::Ribbon.width(),
                          Layout::Margin);
    const QRect startEdge(window.right() + 1, Layout::onBackground(Layout::Start).top(), Layout::Margin,
                          Layout::Start.height());
    const int r = Layout::CornerRadius;

    m_rows.resize(size.height());
    for (int y = 0; y < size.height(); ++y) {
        QVector<Run>& row = m_rows[y];
        if (y >= ribbonTop.top() && y <= ribbonTop.bottom())
            row.append({ribbonTop.left(), ribbonTop.right() + 1});
        // Rows outside the window keep only the ribbon's run, if they have one.
        if (y < window.top() || y > window.bottom())
            continue;
        int inset = 0;
        if (y - window.top() < r)
            inset = cornerInset(y - window.top(), r);
        else if (window.bottom() - y < r)
            inset = cornerInset(window.bottom() - y, r);
        int right = window.right() + 1 - inset;
        // The start button's edge begins in the column right after the window, so one longer run
        // covers both without a seam.
        if (y >= startEdge.top() && y <= startEdge.bottom())
            right = startEdge.right() + 1;
        row.append({window.left() + inset, right});
    }
}

// Columns need no range check, since one outside the picture lies in no run.
bool WindowShape::contains(int x, int y) const {
    if (y < 0 || y >= rowCount())
        return false;
    return std::any_of(m_rows[y].begin(), m_rows[y].end(),
                       [x](const Run& run) { return x >= run.left && x < run.right; });
}

QRegion WindowShape::region() const {
    QRegion region;
    for (int y = 0; y < rowCount(); ++y)
        for (const Run& run : m_rows[y])
            region += QRect(run.left, y, run.right - run.left, 1);
    return region;
}

QByteArray WindowShape::regionData() const {
    struct Rect {
        int left, top, right, bottom;
    };
    QVector<Rect> rects;
    int y = 0;
    while (y < rowCount()) {
        int end = y + 1;
        auto same = [](const QVector<Run>& a, const QVector<Run>& b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Run& p, const Run& q) {
                return p.left == q.left && p.right == q.right;
            });
        };
        // Rows are compared with the first of their band, and `end` stops one past the last equal
        // row: rows 10 to 29 with one common run become a single rectangle from 10 to 30.
        while (end < rowCount() && same(m_rows[end], m_rows[y]))
            ++end;
        for (const Run& run : m_rows[y])
            rects.append({run.left, y, run.right, end});
        y = end;
    }

    // Starts inside out, so that the first rectangle replaces all four limits.
    Rect bound{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Rect& r : rects) {
        bound.left = std::min(bound.left, r.left);
        bound.top = std::min(bound.top, r.top);
        bound.right = std::max(bound.right, r.right);
        bound.bottom = std::max(bound.bottom, r.bottom);
    }

    QByteArray out;
    // The header is eight 4-byte values: these four and the bounding rectangle. Each rectangle
    // adds 16 bytes, so three of them give a size field of 48 and a block of 80.
    appendInt(out, 32);
    appendInt(out, 1);
    appendInt(out, qint32(rects.size()));
    appendInt(out, qint32(rects.size() * 16));
    for (int v : {bound.left, bound.top, bound.right, bound.bottom})
        appendInt(out, v);
    for (const Rect& r : rects)
        for (int v : {r.left, r.top, r.right, r.bottom})
            appendInt(out, v);
    return out;
}
