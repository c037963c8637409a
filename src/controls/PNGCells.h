#pragma once

#include "controls/PNGPicture.h"

#include <QObject>
#include <memory>
#include <vector>

/// A sprite sheet: one PNG cut into a grid of equal cells, each one look of a picture button. Cells are
/// numbered column by column; `GetCell` does not check the row against `Rows`, so a row past the last
/// reaches into the next column.
class TPNGCells : public QObject {
    Q_OBJECT
public:
    explicit TPNGCells(QObject* owner = nullptr);
    ~TPNGCells() override;
    Q_DISABLE_COPY_MOVE(TPNGCells)

    static constexpr int MaxSide = 64;
    static constexpr int MaxCells = 250;

    int Cols() const { return m_cols; }
    int Rows() const { return m_rows; }
    void SetCols(int n);
    void SetRows(int n);

    const TPNGPicture& PNG() const { return m_png; }
    /// Copies the picture in; a null picture is ignored. Does not cut anew.
    void SetPNG(const TPNGPicture* picture);
    /// Takes the picture over instead of copying it.
    void SetPNG(TPNGPicture&& picture);

    /// Applies a stored sheet the way a window loads it: Cols, then Rows, then the PNG bytes.
    void Load(int cols, int rows, const QByteArray& pngBytes);

    void Slice();
    /// The cell at (row, column), both 1-based, or nullptr.
    const TPNGPicture* GetCell(int row, int column) const;
    int CellCount() const { return m_cellCount; }

    /// Gives `target` the part (x, y, w, h) of the sheet as truecolour, with alpha when the sheet has it.
    /// The part shares the sheet's pixels until either is changed.
    bool CopyRegion(int x, int y, int w, int h, TPNGPicture& target) const;

private:
    TPNGPicture m_png;
    int m_cols = 1;
    int m_rows = 4;
    int m_cellCount = 0;
    std::vector<std::unique_ptr<TPNGPicture>> m_cells;
};
