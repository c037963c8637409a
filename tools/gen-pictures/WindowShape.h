#pragma once

#include <QByteArray>
#include <QRegion>
#include <QVector>

/// The visible outline of the menu with the shadow off, in background coordinates: the window rectangle
/// with rounded corners, the top of the year ribbon above it and the outer edge of the start button to
/// its right. The background is drawn through this outline and the map file is written from it, so
/// the two always agree.
class WindowShape final {
public:
    WindowShape();

    /// One horizontal run of visible pixels: columns left to right − 1 of one row.
    struct Run {
        int left;
        int right;
    };

    const QVector<Run>& runs(int row) const { return m_rows[row]; }
    int rowCount() const { return int(m_rows.size()); }
    bool contains(int x, int y) const;
    QRegion region() const;

    /// The outline as a region data block: a 32-byte header and one rectangle per run, grouped into bands
    /// of rows that share the same runs, little-endian.
    QByteArray regionData() const;

private:
    QVector<QVector<Run>> m_rows;
};
