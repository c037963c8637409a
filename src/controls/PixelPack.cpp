/*
 * Writes pictures, layers and rectangle lists into one block of bytes and finds them again in such
 * a block by name. build lays out a table followed by the data; locate checks that table for find,
 * findLayer and findShape, each of which asks for its own kind. The stored variants run the same
 * searches over the pack in the program's resources, once it proves readable in place. Pictures
 * and layers come back as views of the pack's bytes, which must outlive them; shapes come back as
 * copies.
 */
#include "controls/PixelPack.h"

#include <QResource>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr char Magic[4] = {'T', 'V', 'P', 'X'};
constexpr uint32_t Version = 3;
constexpr size_t HeaderSize = 12;
constexpr size_t NameSize = 32;
// The 32 bytes of the name and four 32-bit numbers: 32 + 4 × 4 = 48.
constexpr size_t EntrySize = 48;
constexpr size_t PixelAlignment = 16;

// These numbers are written into the pack, so renumbering them changes the format that Version
// stands for.
enum Kind : uint32_t { ColourPicture = 0, AlphaLayer = 1, Rectangles = 2 };

size_t bytesPerPixel(Kind kind) {
    switch (kind) {
    case ColourPicture:
        return 3;
    case AlphaLayer:
        return 4;
    case Rectangles:
        // One "pixel" of a shape is a whole rectangle of four 32-bit values, so the size sums in
        // build and locate hold for shapes too.
        return 16;
    }
    return 0;
}

/// Whether a rectangle lies where a picture's pixels may: a damaged pack must not make the program take
/// clicks somewhere far off, nor overflow what it adds up.
bool Placeable(const QRect& rectangle) {
    // right() is left + width - 1, so a rectangle at left 16383 with width 1 passes and one with
    // width 2 does not.
    return rectangle.left() >= 0 && rectangle.top() >= 0 && rectangle.width() >= 1 &&
           rectangle.height() >= 1 && rectangle.right() < TPNGPicture::MaxSide &&
           rectangle.bottom() < TPNGPicture::MaxSide;
}

void append32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

uint32_t read32(const uint8_t* at) {
    return qFromLittleEndian<uint32_t>(at);
}

/// What the pack's table says of one entry, before its pixels are written.
struct Entry {
    QByteArray name;
    int width;
    int height;
    Kind kind;
    const uint8_t* pixels;
};

/// Where the pixels of the entry of that name and kind lie in the pack, checked to lie inside it.
std::optional<Entry> locate(const uint8_t* data, size_t size, const QString& name, Kind kind) {
    if (!data || size < HeaderSize || std::memcmp(data, Magic, 4) != 0 || read32(data + 4) != Version)
        return std::nullopt;
    const QByteArray wanted = name.toLatin1();
    if (wanted.isEmpty() || size_t(wanted.size()) >= NameSize)
        return std::nullopt;
    // Held in 64 bits so that the table's size cannot wrap around, however large a count a damaged
    // header gives.
    const uint64_t count = read32(data + 8);
    if (HeaderSize + count * EntrySize > size)
        return std::nullopt;
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + HeaderSize + i * EntrySize;
        // The byte after the compared part must be zero, or "menu" would also match an entry named
        // "menu2". The wanted name is shorter than NameSize, so that byte still belongs to the
        // name field.
        if (std::memcmp(entry, wanted.constData(), size_t(wanted.size())) != 0 || entry[wanted.size()] != 0)
            continue;
        // The first entry with the name decides: when its kind or its numbers do not fit, the
        // search ends without looking at later entries.
        const uint64_t width = read32(entry + NameSize);
        const uint64_t height = read32(entry + NameSize + 4);
        // The order of the checks below matters: both sides are bounded before they are
        // multiplied. At the limit, 16384 × 16384 × 16 is 4294967296, one more than 32 bits can
        // hold, so the sum is done in 64 bits.
        const uint64_t offset = read32(entry + NameSize + 8);
        // A damaged pack must not send the menu reading past its end.
        if (read32(entry + NameSize + 12) != kind || width < 1 || height < 1 ||
            width > uint64_t(TPNGPicture::MaxSide) || height > uint64_t(TPNGPicture::MaxSide) ||
            offset + width * height * bytesPerPixel(kind) > size)
            return std::nullopt;
        return Entry{wanted, int(width), int(height), kind, data + offset};
    }
    return std::nullopt;
}

const QResource& programPack() {
    // Looked up once: the resource is part of the program and lies in place for as long as it runs.
    static const QResource pack(QStringLiteral(":/pixels/menu.pixels"));
    return pack;
}

bool programPackReadable() {
    // For a compressed resource data() gives the compressed bytes, in which no table could be
    // read, so only an uncompressed one counts.
    return programPack().isValid() && programPack().compressionAlgorithm() == QResource::NoCompression;
}

} // namespace

QByteArray PixelPack::build(const std::vector<Picture>& pictures, const std::vector<Layer>& layers,
                            const std::vector<Shape>& shapes) {
    // Pictures come first, then layers, then shapes. The writing loop at the end relies on this
    // order to turn an index in this list back into one in the vector it came from.
    std::vector<Entry> entries;
    for (const Picture& entry : pictures) {
        const TPNGPicture& picture = entry.picture;
        if (picture.isEmpty() || picture.hasAlpha())
            return {};
        entries.push_back(
            {entry.name.toLatin1(), picture.width(), picture.height(), ColourPicture, picture.rgbRow(0)});
    }
    for (const Layer& layer : layers) {
        if (layer.width < 1 || layer.height < 1 || layer.width > TPNGPicture::MaxSide ||
            layer.height > TPNGPicture::MaxSide ||
            layer.pixels.size() != size_t(layer.width) * size_t(layer.height))
            return {};
        entries.push_back({layer.name.toLatin1(), layer.width, layer.height, AlphaLayer,
                           reinterpret_cast<const uint8_t*>(layer.pixels.data())});
    }
    for (const Shape& shape : shapes) {
        // The number of rectangles is stored as the entry's width, which locate refuses above
        // MaxSide, so the same limit holds here.
        if (shape.rectangles.isEmpty() || shape.rectangles.size() > TPNGPicture::MaxSide ||
            !std::all_of(shape.rectangles.cbegin(), shape.rectangles.cend(), Placeable))
            return {};
        entries.push_back({shape.name.toLatin1(), int(shape.rectangles.size()), 1, Rectangles, nullptr});
    }

    QByteArray pack;
    pack.append(Magic, 4);
    append32(pack, Version);
    append32(pack, uint32_t(entries.size()));
    // The table is written before any pixels, so every offset is worked out ahead. With two
    // entries the data can begin at 12 + 2 × 48 = 108.
    size_t offset = HeaderSize + EntrySize * entries.size();
    std::vector<size_t> offsets;
    for (const Entry& entry : entries) {
        if (entry.name.isEmpty() || size_t(entry.name.size()) >= NameSize)
            return {};
        // Rounds up to the next multiple of 16: 108 becomes 112, and after a picture of 6 bytes
        // 118 becomes 128.
        offset = (offset + PixelAlignment - 1) / PixelAlignment * PixelAlignment;
        offsets.push_back(offset);
        QByteArray field = entry.name;
        // At least one zero always follows the name, because it is shorter than the field; locate
        // needs it to see where the name ends.
        field.append(QByteArray(int(NameSize) - entry.name.size(), '\0'));
        pack.append(field);
        append32(pack, uint32_t(entry.width));
        append32(pack, uint32_t(entry.height));
        append32(pack, uint32_t(offset));
        append32(pack, entry.kind);
        offset += size_t(entry.width) * size_t(entry.height) * bytesPerPixel(entry.kind);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        // Fills the gap left by the rounding, so that the data starts exactly at the offset its
        // table entry gives.
        pack.append(QByteArray(int(offsets[i] - size_t(pack.size())), '\0'));
        if (entries[i].kind == ColourPicture) {
            // A picture's rows may lie apart in its memory; the pack's follow one another.
            const TPNGPicture& picture = pictures[i].picture;
            for (int y = 0; y < picture.height(); ++y)
                pack.append(reinterpret_cast<const char*>(picture.rgbRow(y)), picture.width() * 3);
        } else if (entries[i].kind == AlphaLayer) {
            // Little-endian as every number of the pack: as such a machine holds them in memory.
            for (uint32_t value : layers[i - pictures.size()].pixels)
                append32(pack, value);
        } else {
            // Placeable has let no negative number through, so the unsigned form keeps each value
            // as it is.
            for (const QRect& rectangle : shapes[i - pictures.size() - layers.size()].rectangles)
                for (int value : {rectangle.x(), rectangle.y(), rectangle.width(), rectangle.height()})
                    append32(pack, uint32_t(value));
        }
    }
    return pack;
}

TPNGPicture PixelPack::find(const uint8_t* data, size_t size, const QString& name) {
    const std::optional<Entry> entry = locate(data, size, name, ColourPicture);
    return entry ? TPNGPicture::overStoredPixels(entry->pixels, entry->width, entry->height) : TPNGPicture();
}

PixelPack::StoredLayer PixelPack::findLayer(const uint8_t* data, size_t size, const QString& name) {
    // Read in place only where memory holds the values as the pack does.
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return {};
    const std::optional<Entry> entry = locate(data, size, name, AlphaLayer);
    // Offsets in the pack are multiples of 16, but the address also depends on where the pack
    // itself begins, so the final pointer is what gets tested.
    if (!entry || reinterpret_cast<uintptr_t>(entry->pixels) % alignof(uint32_t) != 0)
        return {};
    return {reinterpret_cast<const uint32_t*>(entry->pixels), entry->width, entry->height};
}

TPNGPicture PixelPack::stored(const QString& name) {
    if (!programPackReadable())
        return {};
    return find(programPack().data(), size_t(programPack().size()), name);
}

PixelPack::StoredLayer PixelPack::storedLayer(const QString& name) {
    if (!programPackReadable())
        return {};
    return findLayer(programPack().data(), size_t(programPack().size()), name);
}

std::optional<QList<QRect>> PixelPack::findShape(const uint8_t* data, size_t size, const QString& name) {
    const std::optional<Entry> entry = locate(data, size, name, Rectangles);
    if (!entry || entry->height != 1)
        return std::nullopt;
    QList<QRect> rectangles;
    rectangles.reserve(entry->width);
    for (int i = 0; i < entry->width; ++i) {
        // Read byte by byte through read32, so unlike a layer a shape needs no alignment and no
        // particular byte order.
        const uint8_t* at = entry->pixels + size_t(i) * bytesPerPixel(Rectangles);
        const uint32_t left = read32(at), top = read32(at + 4), width = read32(at + 8),
                       height = read32(at + 12);
        // Bounded while still unsigned, so the conversion to int keeps the values and the sums
        // inside QRect cannot overflow.
        if (left >= uint32_t(TPNGPicture::MaxSide) || top >= uint32_t(TPNGPicture::MaxSide) ||
            width > uint32_t(TPNGPicture::MaxSide) || height > uint32_t(TPNGPicture::MaxSide))
            return std::nullopt;
        const QRect rectangle{int(left), int(top), int(width), int(height)};
        if (!Placeable(rectangle))
            return std::nullopt;
        rectangles.append(rectangle);
    }
    // Never an empty list, since locate refuses a width below 1; a single bad rectangle has
    // already discarded the whole shape.
    return rectangles;
}

std::optional<QList<QRect>> PixelPack::storedShape(const QString& name) {
    if (!programPackReadable())
        return std::nullopt;
    return findShape(programPack().data(), size_t(programPack().size()), name);
}

std::span<const uint8_t> PixelPack::storedBytes() {
    if (!programPackReadable())
        return {};
    return {programPack().data(), size_t(programPack().size())};
}
