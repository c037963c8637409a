#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

/// A decoded PNG picture as the sprite sheets need it: size, colour type, 8-bit red-green-blue for
/// every pixel whatever the stored colour type and depth, and alpha rows for the types that carry an
/// alpha channel. A damaged file decodes to an empty picture.
class TPNGPicture {
public:
    enum ColorType : uint8_t { Grey = 0, Truecolor = 2, Palette = 3, GreyAlpha = 4, TruecolorAlpha = 6 };

    TPNGPicture() = default;
    static TPNGPicture fromPngBytes(const QByteArray& bytes);
    static TPNGPicture fromPngBytes(const uint8_t* data, size_t size);
    /// A truecolour picture of the given size, black, with an alpha channel when asked.
    static TPNGPicture truecolor(int width, int height, bool withAlpha);

    bool isEmpty() const { return m_width <= 0 || m_height <= 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint8_t colorType() const { return m_colorType; }
    bool hasAlpha() const { return !m_alpha.empty(); }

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

    /// Decoding refuses pictures larger than this on a side or in all, so that a damaged or hostile
    /// file cannot make the menu allocate gigabytes.
    static constexpr int MaxSide = 16384;
    static constexpr int64_t MaxPixels = int64_t(64) * 1024 * 1024;

private:
    int m_width = 0;
    int m_height = 0;
    uint8_t m_colorType = Truecolor;
    std::vector<uint8_t> m_rgb;   ///< 3 bytes a pixel, rows top down.
    std::vector<uint8_t> m_alpha; ///< 1 byte a pixel, or empty.
};
