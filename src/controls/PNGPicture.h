#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

/// A decoded PNG picture as the sprite sheets need it: size, colour type, 8-bit red-green-blue for
/// every pixel whatever the stored colour type and depth, and alpha rows for the types that carry an
/// alpha channel. A damaged file decodes to an empty picture.
///
/// Copies and regions share the pixels until one of them is changed: a sheet's cells and the images the
/// controls draw are views of the one decoded sheet, so cutting a sheet touches no pixel memory (fresh
/// memory is what the menu's start mostly waits for).
class TPNGPicture {
public:
    enum ColorType : uint8_t { Grey = 0, Truecolor = 2, Palette = 3, GreyAlpha = 4, TruecolorAlpha = 6 };

    TPNGPicture() = default;
    static TPNGPicture fromPngBytes(const QByteArray& bytes);
    static TPNGPicture fromPngBytes(const uint8_t* data, size_t size);
    /// Band `band` (from 0) of `bands` equal horizontal bands, cut as a one-column sheet cuts its cells
    /// (height div bands rows each), decoded without keeping the rest of the picture: the rows above it
    /// are read and dropped, the rows below it are not read at all. Empty when the band does not exist
    /// or the file is damaged up to the band's last row.
    static TPNGPicture fromPngBand(const QByteArray& bytes, int band, int bands);
    /// A truecolour picture of the given size, black, with an alpha channel when asked.
    static TPNGPicture truecolor(int width, int height, bool withAlpha);
    /// A truecolour picture over colour samples stored with the program (rows of 3 × width bytes: red,
    /// green, blue), read in place: nothing is decoded or copied. The bytes must stay for as long as the
    /// program runs and are never written; a change gives the picture pixels of its own first.
    static TPNGPicture overStoredPixels(const uint8_t* rgb, int width, int height);

    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint8_t colorType() const { return m_colorType; }
    bool hasAlpha() const { return m_planes && !m_planes->alpha.empty(); }

    /// 0x00RRGGBB of pixel (x, y); the caller keeps x and y inside the picture.
    uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, uint32_t rgb);
    /// Row y of the colour samples (3 × width bytes: red, green, blue), for copying whole rows.
    const uint8_t* rgbRow(int y) const;
    uint8_t* rgbRow(int y);
    /// Row y of the alpha channel (width bytes), or nullptr without one.
    const uint8_t* alphaRow(int y) const;
    uint8_t* alphaRow(int y);
    /// Adds a fully opaque alpha channel (the colour type becomes 6) when there is none.
    void addAlpha();

    /// The part (x, y, w, h) as a truecolour picture (with alpha when this one has it) that shares these
    /// pixels; the caller keeps the part inside the picture.
    TPNGPicture region(int x, int y, int w, int h) const;
    /// Bytes from one colour row to the next (the rows of a region lie inside its whole picture's).
    size_t rgbStride() const;
    /// Keeps the pixels alive for as long as the holder lives, for images drawn straight from them.
    std::shared_ptr<const void> pixelOwner() const { return m_planes; }

    /// Decoding refuses pictures larger than this on a side or in all, so that a damaged or hostile
    /// file cannot make the menu allocate more than a few tens of megabytes. The menu's largest picture
    /// has less than a fifth of the area allowed.
    static constexpr int MaxSide = 16384;
    static constexpr int64_t MaxPixels = int64_t(4) * 1024 * 1024;

private:
    struct Planes {
        int width = 0;                      ///< Pixels a row, in both planes.
        std::vector<uint8_t> rgb;           ///< 3 bytes a pixel, rows top down.
        std::vector<uint8_t> alpha;         ///< 1 byte a pixel, or empty.
        const uint8_t* storedRgb = nullptr; ///< Read-only samples laid out like `rgb`, used instead of it.
        const uint8_t* rgbData() const { return storedRgb ? storedRgb : rgb.data(); }
    };
    static std::shared_ptr<Planes> makePlanes(int width, int height, bool withAlpha);
    /// Band `band` of `bands`; one band is the whole picture.
    static TPNGPicture decode(const uint8_t* data, size_t size, int band, int bands);
    /// Gives this picture pixels of its own before they change: when they are shared, or stored.
    void detach();
    size_t offset(int x, int y) const {
        return size_t(m_top + y) * size_t(m_planes->width) + size_t(m_left + x);
    }

    int m_width = 0;
    int m_height = 0;
    uint8_t m_colorType = Truecolor;
    std::shared_ptr<Planes> m_planes; ///< Null for an empty picture.
    int m_left = 0;                   ///< Where this picture starts in the planes.
    int m_top = 0;
};

/// The samples of a one-byte-a-pixel picture as its file stores them, 8-bit palette indices or grey levels
/// (not the palette's colours), rows top down without gaps. Empty for any other kind of file and for a
/// damaged one.
struct TPNGSamples {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
    bool isEmpty() const { return values.empty(); }
};
TPNGSamples DecodePngSamples(const QByteArray& bytes);
