/*
 * Encodes images as 8-bit PNG files through libpng at its highest compression level. The public
 * functions bring the pixels into a layout libpng takes and choose colour type and filters;
 * write() then owns the file and the libpng structures, while encode() makes the calls that may
 * jump out on an error. A write succeeds only if encoding completes, no block was written short
 * and the final flush works.
 */
#include "PngWriter.h"

#include <QFile>
#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// The write callback has no return value, so it leaves a short write in `failed` for write() to
// check after encoding.
struct Output {
    QFile* file;
    bool failed = false;
};

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    if (out->file->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        out->failed = true;
}

// With a null pointer libpng would install its own flush, which takes the io pointer for a FILE*;
// write() flushes the file itself.
void flushNothing(png_structp) {}

// libpng reports errors by a long jump: only plain data lives in this frame.
bool encode(png_structp png, png_infop info, const std::vector<png_bytep>& rows, int width, int height,
            int colorType, const std::vector<png_color>& palette, int filters) {
    // Has to come before the other libpng calls: an error in any of them lands here again and
    // returns false.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // A mask of permitted filters; libpng chooses among them for each row.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    return true;
}

// Only the filters that are cheap to undo.
constexpr int CheapFilters = PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP;

// The file is truncated on opening, so a later failure doesn't bring back its former content.
bool write(const QImage& pixels, const QString& path, int colorType, const std::vector<png_color>& palette,
           int filters = CheapFilters) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The row pointers refer straight into `pixels`, which has to stay alive and unchanged until
    // encoding ends.
    std::vector<png_bytep> rows(std::size_t(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(pixels.constScanLine(y));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    Output out{&file};
    bool written = false;
    if (png && info) {
        png_set_write_fn(png, &out, writeBytes, flushNothing);
        written = encode(png, info, rows, pixels.width(), pixels.height(), colorType, palette, filters) &&
                  !out.failed;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return written && file.flush();
}

} // namespace

bool WriteFastPng(const QImage& image, const QString& path) {
    const bool alpha = image.hasAlphaChannel();
    // Both formats store their bytes in the order red, green, blue on every platform, as PNG
    // expects; the 32-bit RGB formats don't.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    return write(pixels, path, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, {});
}

bool WriteUnfilteredPng(const QImage& image, const QString& path) {
    return write(image.convertToFormat(QImage::Format_RGB888), path, PNG_COLOR_TYPE_RGB, {}, PNG_FILTER_NONE);
}

bool WritePalettePng(const QImage& indexed, const QString& path) {
    if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() < 1 || indexed.colorCount() > 256)
        return false;
    std::vector<png_color> palette;
    // A palette entry has three bytes, so alpha in the colour table is not carried over.
    for (const QRgb colour : indexed.colorTable())
        palette.push_back({png_byte(qRed(colour)), png_byte(qGreen(colour)), png_byte(qBlue(colour))});
    return write(indexed, path, PNG_COLOR_TYPE_PALETTE, palette);
}
