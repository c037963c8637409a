#include "controls/PNGCells.h"
#include "fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>

namespace {

bool carriesAlpha(int colorType) {
    return colorType == TPNGPicture::GreyAlpha || colorType == TPNGPicture::TruecolorAlpha;
}

void checkCell(const TPNGPicture& cell, const TPNGPicture& sheet, int x0, int y0) {
    FUZZ_CHECK(cell.hasAlpha() == sheet.hasAlpha());
    const int corners[4][2] = {
        {0, 0}, {cell.width() - 1, 0}, {0, cell.height() - 1}, {cell.width() - 1, cell.height() - 1}};
    for (const auto& c : corners) {
        FUZZ_CHECK(cell.pixel(c[0], c[1]) == sheet.pixel(x0 + c[0], y0 + c[1]));
        if (cell.hasAlpha())
            FUZZ_CHECK(cell.alphaRow(c[1])[c[0]] == sheet.alphaRow(y0 + c[1])[x0 + c[0]]);
    }
}

// A one-byte-a-pixel file's samples as stored: within the limits, one value a pixel, and the same picture
// as the full decoding sees.
void checkSamples(const uint8_t* data, size_t size, const TPNGPicture& picture) {
    const TPNGSamples samples =
        DecodePngSamples(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (samples.isEmpty())
        return;
    FUZZ_CHECK(samples.width > 0 && samples.height > 0);
    FUZZ_CHECK(int64_t(samples.width) * samples.height <= TPNGPicture::MaxPixels);
    FUZZ_CHECK(samples.values.size() == size_t(samples.width) * size_t(samples.height));
    FUZZ_CHECK(picture.isEmpty() || (picture.width() == samples.width && picture.height() == samples.height));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TPNGPicture picture = TPNGPicture::fromPngBytes(data, size);
    checkSamples(data, size, picture);
    if (picture.isEmpty()) {
        FUZZ_CHECK(!picture.hasAlpha());
        return 0;
    }

    const int w = picture.width();
    const int h = picture.height();
    FUZZ_CHECK(w <= TPNGPicture::MaxSide && h <= TPNGPicture::MaxSide);
    FUZZ_CHECK(int64_t(w) * h <= TPNGPicture::MaxPixels);
    const int type = picture.colorType();
    FUZZ_CHECK(type == 0 || type == 2 || type == 3 || type == 4 || type == 6);
    FUZZ_CHECK(picture.hasAlpha() == carriesAlpha(type));
    // Touches the last byte of each buffer, where a short allocation would show under the sanitizer.
    (void)picture.pixel(w - 1, h - 1);
    if (picture.hasAlpha())
        (void)picture.alphaRow(h - 1)[w - 1];

    // Cut it into a grid picked from the input and compare every cell with its place on the sheet.
    TPNGCells cells;
    cells.SetCols(1 + data[size - 1] % 8);
    cells.SetRows(1 + data[size - 2] % 8);
    cells.SetPNG(&picture);
    cells.Slice();
    const int cellWidth = w / cells.Cols();
    const int cellHeight = h / cells.Rows();
    const bool cellsPossible = cellWidth > 0 && cellHeight > 0;
    FUZZ_CHECK(cells.CellCount() == (cellsPossible ? cells.Cols() * cells.Rows() : 0));
    for (int c = 1; cellsPossible && c <= cells.Cols(); ++c) {
        for (int r = 1; r <= cells.Rows(); ++r) {
            const TPNGPicture* cell = cells.GetCell(r, c);
            FUZZ_CHECK(cell != nullptr);
            FUZZ_CHECK(cell->width() == cellWidth && cell->height() == cellHeight);
            checkCell(*cell, picture, (c - 1) * cellWidth, (r - 1) * cellHeight);
        }
    }
    return 0;
}
