#include "controls/PNGPicture.h"

#include <QtGlobal>
#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>

namespace {

/// The state libpng works on. libpng reports errors by a longjmp back into the function that called
/// setjmp, which skips every destructor on the way and leaves that function's changed locals
/// indeterminate; so everything the decoding touches lives in this plain structure, owned by the caller,
/// and the functions that call setjmp hold no object with a destructor.
struct Decoding {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = 0;
    int channels = 0;
    size_t rowBytes = 0;
    /// Bits of one pixel as the file stores it, before any conversion.
    int fileBitsPerPixel = 0;
};

/// No chunk libpng keeps in memory may be longer than this; the palette and its transparency, the only
/// ones kept, are far shorter.
constexpr png_alloc_size_t ChunkLimit = 1024 * 1024;
/// How many ancillary chunks libpng may keep in memory for one file.
constexpr png_uint_32 ChunkCountLimit = 64;
/// Deflate turns one byte into at most 1032 (two one-bit codes for a copy of 258 bytes).
constexpr uint64_t InflateRatio = 1032;

void readFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* d = static_cast<Decoding*>(png_get_io_ptr(png));
    if (count > d->size - d->pos)
        png_error(png, "unexpected end of data");
    std::memcpy(out, d->data + d->pos, count);
    d->pos += count;
}

[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// A damaged file gives an empty picture and nothing else; libpng's warnings have no reader here.
void onWarning(png_structp, png_const_charp) {}

/// Reads the header and, when `expand`, sets up the conversion to 8-bit red, green and blue (plus alpha
/// where the file has it): every colour type and depth comes out as 3 or 4 bytes a pixel. Without it the
/// samples come as the file stores them.
bool readHeader(Decoding* d, bool expand = true) {
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_set_read_fn(d->png, d, readFromMemory);
    png_set_user_limits(d->png, TPNGPicture::MaxSide, TPNGPicture::MaxSide);
    png_set_chunk_malloc_max(d->png, ChunkLimit);
    png_set_chunk_cache_max(d->png, ChunkCountLimit);
    // Only the header, the palette, its transparency and the image data shape the pixels; every other
    // chunk (profiles, compressed texts) is skipped unread, so none of them can cost memory.
    png_set_keep_unknown_chunks(d->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(d->png, d->info);

    d->width = png_get_image_width(d->png, d->info);
    d->height = png_get_image_height(d->png, d->info);
    d->colorType = png_get_color_type(d->png, d->info);
    d->fileBitsPerPixel = png_get_bit_depth(d->png, d->info) * png_get_channels(d->png, d->info);

    if (expand) {
        png_set_expand(d->png);
        png_set_strip_16(d->png);
        png_set_gray_to_rgb(d->png);
    }
    png_set_interlace_handling(d->png);
    png_read_update_info(d->png, d->info);

    d->channels = png_get_channels(d->png, d->info);
    d->rowBytes = png_get_rowbytes(d->png, d->info);
    return true;
}

bool readRows(Decoding* d, png_bytepp rows) {
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_read_image(d->png, rows);
    png_read_end(d->png, nullptr);
    return true;
}

/// Reads `skip` rows into `scratch` (one row's room), then `count` rows into `rows`, and stops there:
/// what follows the last row wanted is never inflated. Rows come one by one, so only a picture
/// without interlacing can be read this way.
bool readRowRange(Decoding* d, png_bytep scratch, png_uint_32 skip, png_bytepp rows, png_uint_32 count) {
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    for (png_uint_32 y = 0; y < skip; ++y)
        png_read_row(d->png, scratch, nullptr);
    for (png_uint_32 y = 0; y < count; ++y)
        png_read_row(d->png, rows[y], nullptr);
    return true;
}

/// Whether the bytes left after the header could inflate into the pixels the header claims. A file
/// that could not is damaged or hostile, and refusing it here keeps a header of a few bytes from making the
/// decoding allocate room for a large picture it will never fill.
bool dataCanFill(const Decoding& d) {
    const uint64_t pixelBytes = uint64_t(d.width) * d.height * uint64_t(d.fileBitsPerPixel) / 8;
    return pixelBytes / InflateRatio <= uint64_t(d.size - d.pos);
}

/// libpng's structures over a file in memory with its header read (`expand` as readHeader takes it),
/// released however the decoding ends, an exception included. Ready only for a PNG whose picture is not
/// empty, stays within the area limit and could be filled by the bytes that follow its header.
class OpenedPng final {
public:
    OpenedPng(const uint8_t* data, size_t size, bool expand) {
        if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
            return;
        d.data = data;
        d.size = size;
        d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
        if (!d.png)
            return;
        d.info = png_create_info_struct(d.png);
        m_ready = d.info && readHeader(&d, expand) && d.width >= 1 && d.height >= 1 &&
                  int64_t(d.width) * d.height <= TPNGPicture::MaxPixels && dataCanFill(d);
    }
    ~OpenedPng() { png_destroy_read_struct(&d.png, &d.info, nullptr); }
    Q_DISABLE_COPY_MOVE(OpenedPng)

    bool ready() const { return m_ready; }

    Decoding d;

private:
    bool m_ready = false;
};

bool carriesAlpha(int colorType) {
    return colorType == TPNGPicture::GreyAlpha || colorType == TPNGPicture::TruecolorAlpha;
}

} // namespace

TPNGSamples DecodePngSamples(const QByteArray& bytes) {
    OpenedPng png(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), false);
    if (!png.ready())
        return {};
    Decoding& d = png.d;
    const bool oneByte = (d.colorType == TPNGPicture::Palette || d.colorType == TPNGPicture::Grey) &&
                         png_get_bit_depth(d.png, d.info) == 8;
    if (!oneByte || d.channels != 1 || d.rowBytes != size_t(d.width))
        return {};
    try {
        TPNGSamples samples;
        samples.width = int(d.width);
        samples.height = int(d.height);
        samples.values.resize(size_t(d.width) * size_t(d.height));
        std::vector<png_bytep> rows(size_t(d.height));
        for (size_t y = 0; y < rows.size(); ++y)
            rows[y] = samples.values.data() + y * d.rowBytes;
        if (!readRows(&d, rows.data()))
            return {};
        return samples;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

TPNGPicture TPNGPicture::fromPngBytes(const QByteArray& bytes) {
    return fromPngBytes(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
}

TPNGPicture TPNGPicture::fromPngBytes(const uint8_t* data, size_t size) {
    return decode(data, size, 0, 1);
}

TPNGPicture TPNGPicture::fromPngBand(const QByteArray& bytes, int band, int bands) {
    if (bands < 1 || band < 0 || band >= bands)
        return {};
    return decode(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()), band, bands);
}

TPNGPicture TPNGPicture::decode(const uint8_t* data, size_t size, int band, int bands) {
    OpenedPng png(data, size, true);
    if (!png.ready())
        return {};
    Decoding& d = png.d;
    if (d.width > png_uint_32(MaxSide) || d.height > png_uint_32(MaxSide))
        return {};
    if ((d.channels != 3 && d.channels != 4) || d.rowBytes != size_t(d.width) * size_t(d.channels))
        return {};
    const png_uint_32 bandHeight = d.height / png_uint_32(bands);
    if (bandHeight < 1)
        return {};
    const png_uint_32 firstRow = bandHeight * png_uint_32(band);
    const bool whole = bands == 1;
    // Interlaced rows arrive in passes over the whole picture: such a file is decoded whole and the band
    // copied out of it.
    const bool rowByRow = whole || png_get_interlace_type(d.png, d.info) == PNG_INTERLACE_NONE;

    try {
        TPNGPicture picture;
        picture.m_width = int(d.width);
        picture.m_height = int(rowByRow ? bandHeight : d.height);
        picture.m_colorType = uint8_t(d.colorType);
        const int64_t pixels = int64_t(picture.m_width) * picture.m_height;
        // A tRNS chunk also turns into a fourth byte, but only colour types 4 and 6 keep their alpha.
        const bool keepAlpha = d.channels == 4 && carriesAlpha(d.colorType);
        picture.m_planes = makePlanes(picture.m_width, picture.m_height, keepAlpha);

        // Three bytes a pixel go straight into the picture; four are split afterwards.
        std::vector<uint8_t> decoded;
        std::vector<uint8_t>& target = d.channels == 3 ? picture.m_planes->rgb : decoded;
        target.resize(size_t(pixels) * size_t(d.channels));
        std::vector<png_bytep> rows(size_t(picture.m_height));
        for (size_t y = 0; y < rows.size(); ++y)
            rows[y] = target.data() + y * d.rowBytes;
        if (whole || !rowByRow) {
            if (!readRows(&d, rows.data()))
                return {};
        } else {
            std::vector<uint8_t> scratch(d.rowBytes);
            if (!readRowRange(&d, scratch.data(), firstRow, rows.data(), bandHeight))
                return {};
        }

        if (d.channels == 4) {
            picture.m_planes->rgb.resize(size_t(pixels) * 3);
            const uint8_t* from = decoded.data();
            uint8_t* rgb = picture.m_planes->rgb.data();
            uint8_t* alpha = keepAlpha ? picture.m_planes->alpha.data() : nullptr;
            for (int64_t i = 0; i < pixels; ++i, from += 4, rgb += 3) {
                rgb[0] = from[0];
                rgb[1] = from[1];
                rgb[2] = from[2];
                if (alpha)
                    alpha[i] = from[3];
            }
        }
        if (rowByRow)
            return picture;
        // The band gets pixels of its own while the whole picture still holds them, so they are copied
        // and the rest is let go.
        TPNGPicture part = picture.region(0, int(firstRow), picture.m_width, int(bandHeight));
        part.m_colorType = uint8_t(d.colorType);
        part.detach();
        return part;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::shared_ptr<TPNGPicture::Planes> TPNGPicture::makePlanes(int width, int height, bool withAlpha) {
    auto planes = std::make_shared<Planes>();
    planes->width = width;
    // The colour plane is sized by whoever fills it; the alpha plane starts opaque.
    if (withAlpha)
        planes->alpha.assign(size_t(width) * size_t(height), 0xFF);
    return planes;
}

TPNGPicture TPNGPicture::truecolor(int width, int height, bool withAlpha) {
    TPNGPicture picture;
    picture.m_width = qMax(width, 0);
    picture.m_height = qMax(height, 0);
    picture.m_colorType = withAlpha ? TruecolorAlpha : Truecolor;
    picture.m_planes = makePlanes(picture.m_width, picture.m_height, withAlpha);
    picture.m_planes->rgb.assign(size_t(picture.m_width) * size_t(picture.m_height) * 3, 0);
    return picture;
}

TPNGPicture TPNGPicture::overStoredPixels(const uint8_t* rgb, int width, int height) {
    if (!rgb || width <= 0 || height <= 0)
        return {};
    TPNGPicture picture;
    picture.m_width = width;
    picture.m_height = height;
    picture.m_colorType = Truecolor;
    picture.m_planes = makePlanes(width, height, false);
    picture.m_planes->storedRgb = rgb;
    return picture;
}

TPNGPicture TPNGPicture::region(int x, int y, int w, int h) const {
    Q_ASSERT(x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= m_width && y + h <= m_height);
    TPNGPicture part;
    part.m_width = w;
    part.m_height = h;
    // Only colour types 4 and 6 ever keep an alpha plane, so the part's type follows the plane.
    part.m_colorType = hasAlpha() ? TruecolorAlpha : Truecolor;
    part.m_planes = m_planes;
    part.m_left = m_left + x;
    part.m_top = m_top + y;
    return part;
}

size_t TPNGPicture::rgbStride() const {
    return m_planes ? size_t(m_planes->width) * 3 : 0;
}

void TPNGPicture::detach() {
    if (!m_planes || (m_planes.use_count() == 1 && !m_planes->storedRgb))
        return;
    const TPNGPicture& shared = *this;
    const bool withAlpha = hasAlpha();
    auto own = makePlanes(m_width, m_height, withAlpha);
    own->rgb.resize(size_t(m_width) * size_t(m_height) * 3);
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(own->rgb.data() + size_t(y) * size_t(m_width) * 3, shared.rgbRow(y), size_t(m_width) * 3);
        if (withAlpha)
            std::memcpy(own->alpha.data() + size_t(y) * size_t(m_width), shared.alphaRow(y), size_t(m_width));
    }
    m_planes = std::move(own);
    m_left = 0;
    m_top = 0;
}

uint32_t TPNGPicture::pixel(int x, int y) const {
    Q_ASSERT(x >= 0 && x < m_width && y >= 0 && y < m_height);
    const uint8_t* p = m_planes->rgbData() + offset(x, y) * 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}

void TPNGPicture::setPixel(int x, int y, uint32_t rgb) {
    Q_ASSERT(x >= 0 && x < m_width && y >= 0 && y < m_height);
    detach();
    uint8_t* p = m_planes->rgb.data() + offset(x, y) * 3;
    p[0] = uint8_t(rgb >> 16);
    p[1] = uint8_t(rgb >> 8);
    p[2] = uint8_t(rgb);
}

const uint8_t* TPNGPicture::rgbRow(int y) const {
    Q_ASSERT(y >= 0 && y < m_height);
    return m_planes->rgbData() + offset(0, y) * 3;
}

uint8_t* TPNGPicture::rgbRow(int y) {
    Q_ASSERT(y >= 0 && y < m_height);
    detach();
    return m_planes->rgb.data() + offset(0, y) * 3;
}

const uint8_t* TPNGPicture::alphaRow(int y) const {
    Q_ASSERT(y >= 0 && y < m_height);
    return hasAlpha() ? m_planes->alpha.data() + offset(0, y) : nullptr;
}

uint8_t* TPNGPicture::alphaRow(int y) {
    Q_ASSERT(y >= 0 && y < m_height);
    if (!hasAlpha())
        return nullptr;
    detach();
    return m_planes->alpha.data() + offset(0, y);
}

void TPNGPicture::addAlpha() {
    if (isEmpty()) {
        m_colorType = TruecolorAlpha;
        return;
    }
    if (!hasAlpha()) {
        // The new plane is laid out like the colour plane, so a region keeps its place in both.
        detach();
        m_planes->alpha.assign(m_planes->rgb.size() / 3, 0xFF);
    }
    m_colorType = TruecolorAlpha;
}
