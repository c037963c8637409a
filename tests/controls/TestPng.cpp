/*
 * Makes PNG bytes for tests: EncodePng has libpng write a whole picture into memory, PackSamples
 * prepares rows for it, and PngChunk and FindChunk build and locate single chunks. EncodePng owns
 * the buffers and libpng structures and hands write only pointers, because a libpng error jumps
 * out of write without running destructors.
 */
#include "controls/TestPng.h"

#include <QtEndian>
#include <csetjmp>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

struct Writing {
    const TestPng* picture = nullptr;
    QByteArray* out = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytepp rows = nullptr;
};

void appendOut(png_structp png, png_bytep data, size_t size) {
    static_cast<Writing*>(png_get_io_ptr(png))
        ->out->append(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Output goes to memory, but a null flush handler would make libpng use its own, which takes the
// io pointer for a FILE.
void flushOut(png_structp) {}

// libpng requires that an error handler never returns; this one resumes at the setjmp in write, so
// it works only while write is running.
[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng leaves by longjmp on an error, so this function keeps no object with a destructor.
bool write(Writing* w) {
    if (setjmp(png_jmpbuf(w->png)))
        return false;
    const TestPng& p = *w->picture;
    png_set_write_fn(w->png, w, appendOut, flushOut);
    png_set_IHDR(w->png, w->info, png_uint_32(p.width), png_uint_32(p.height), p.bitDepth, p.colorType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.isEmpty())
        png_set_PLTE(w->png, w->info, reinterpret_cast<png_const_colorp>(p.palette.constData()),
                     int(p.palette.size() / 3));
    if (!p.trns.isEmpty()) {
        // With a palette, tRNS is one alpha byte an entry; otherwise it names a single transparent
        // colour in 16-bit samples, so trns must hold 2 bytes for grey and 6 for RGB.
        if (p.colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(w->png, w->info, reinterpret_cast<png_const_bytep>(p.trns.constData()),
                         int(p.trns.size()), nullptr);
        } else {
            png_color_16 colour{};
            const auto* t = reinterpret_cast<const uchar*>(p.trns.constData());
            if (p.colorType == PNG_COLOR_TYPE_GRAY) {
                colour.gray = qFromBigEndian<quint16>(t);
            } else {
                colour.red = qFromBigEndian<quint16>(t);
                colour.green = qFromBigEndian<quint16>(t + 2);
                colour.blue = qFromBigEndian<quint16>(t + 4);
            }
            png_set_tRNS(w->png, w->info, nullptr, 0, &colour);
        }
    }
    png_write_info(w->png, w->info);
    // libpng runs the Adam7 passes itself here, so the rows are given whole even when interlaced.
    png_write_image(w->png, w->rows);
    png_write_end(w->png, w->info);
    return true;
}

} // namespace

QByteArray EncodePng(const TestPng& picture) {
    QByteArray out;
    // Rows must all be equally long: 45 bytes over 3 rows make 15 each. The test for height avoids
    // a division by zero.
    const qsizetype rowBytes = picture.height > 0 ? picture.rows.size() / picture.height : 0;
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<char*>(picture.rows.constData())) +
                       y * rowBytes);

    Writing w;
    w.picture = &picture;
    w.out = &out;
    w.rows = rows.data();
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!w.png)
        return {};
    w.info = png_create_info_struct(w.png);
    const bool ok = w.info && write(&w);
    png_destroy_write_struct(&w.png, &w.info);
    return ok ? out : QByteArray();
}

QByteArray PackSamples(const QList<int>& samples, int bitDepth) {
    QByteArray packed;
    if (bitDepth == 16) {
        for (int s : samples) {
            packed.append(char(s >> 8));
            packed.append(char(s & 0xFF));
        }
        return packed;
    }
    if (bitDepth == 8) {
        for (int s : samples)
            packed.append(char(s));
        return packed;
    }
    const int perByte = 8 / bitDepth;
    for (qsizetype i = 0; i < samples.size(); i += perByte) {
        int byte = 0;
        for (int k = 0; k < perByte; ++k) {
            const int s = i + k < samples.size() ? samples[i + k] : 0;
            // The first sample takes the highest bits: at depth 2, samples 1, 2, 3 give 64 + 32 +
            // 12 = 0x6C, the missing fourth counting as 0.
            byte |= (s & ((1 << bitDepth) - 1)) << (8 - bitDepth * (k + 1));
        }
        packed.append(char(byte));
    }
    return packed;
}

QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk.append(type, 4);
    chunk.append(data);
    // The CRC covers type and data but not the length, hence the start at byte 4.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(chunk.constData() + 4),
                            uInt(data.size() + 4));
    QByteArray tail(4, '\0');
    qToBigEndian<quint32>(quint32(crc), tail.data());
    return chunk + tail;
}

qsizetype FindChunk(const QByteArray& png, const char* type) {
    qsizetype pos = 8;
    while (pos + 8 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + pos);
        if (png.mid(pos + 4, 4) == QByteArray(type, 4))
            return pos;
        // Length, type and CRC add 12 bytes to the data: after the 8-byte signature, an IHDR of 13
        // bytes puts the next chunk at 33. A length reaching past the end finishes the search with
        // -1.
        pos += 12 + qsizetype(length);
    }
    return -1;
}
