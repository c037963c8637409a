#include "controls/PNGCells.h"

namespace {

int clampSide(int n) {
    if (n > TPNGCells::MaxSide)
        n = TPNGCells::MaxSide;
    if (n < 1)
        n = 1;
    return n;
}

} // namespace

TPNGCells::TPNGCells(QObject* owner)
    : QObject(owner) {}

TPNGCells::~TPNGCells() = default;

// A product over the limit does not shrink the new value to what would fit: it falls back to a single
// column (or row), as the stored forms of the menu expect.
void TPNGCells::SetCols(int n) {
    n = clampSide(n);
    m_cols = n * m_rows > MaxCells ? 1 : n;
}

void TPNGCells::SetRows(int n) {
    n = clampSide(n);
    m_rows = n * m_cols > MaxCells ? 1 : n;
}

void TPNGCells::SetPNG(const TPNGPicture* picture) {
    if (picture)
        m_png = *picture;
}

void TPNGCells::SetPNG(TPNGPicture&& picture) {
    m_png = std::move(picture);
}

void TPNGCells::Load(int cols, int rows, const QByteArray& pngBytes) {
    SetCols(cols);
    SetRows(rows);
    m_png = TPNGPicture::fromPngBytes(pngBytes);
}

void TPNGCells::Slice() {
    if (m_png.isEmpty())
        return;
    const int cellWidth = m_png.width() / m_cols;
    const int cellHeight = m_png.height() / m_rows;

    m_cells.clear();
    m_cells.reserve(size_t(m_cols) * size_t(m_rows));
    m_cellCount = 0;

    // A cell that cannot be made is left out, so the cells after it move up one place.
    TPNGPicture scratch;
    for (int c = 0; c < m_cols; ++c) {
        for (int r = 0; r < m_rows; ++r) {
            if (!CopyRegion(cellWidth * c, cellHeight * r, cellWidth, cellHeight, scratch) ||
                scratch.isEmpty())
                continue;
            m_cells.push_back(std::make_unique<TPNGPicture>(std::move(scratch)));
            ++m_cellCount;
        }
    }
}

const TPNGPicture* TPNGCells::GetCell(int row, int column) const {
    // Computed wide so that far-off arguments give nothing instead of wrapping onto a real cell.
    const int64_t n = (int64_t(column) - 1) * m_rows + row;
    if (n < 1 || n > MaxCells || n > m_cellCount)
        return nullptr;
    return m_cells[size_t(n - 1)].get();
}

bool TPNGCells::CopyRegion(int x, int y, int w, int h, TPNGPicture& target) const {
    if (x < 0 || y < 0 || w < 0 || h < 0)
        return false;
    if (int64_t(m_png.width()) < int64_t(x) + w || int64_t(m_png.height()) < int64_t(y) + h)
        return false;

    // The region shares the sheet's pixels: cutting a sheet copies none of them.
    target = m_png.region(x, y, w, h);
    return true;
}
