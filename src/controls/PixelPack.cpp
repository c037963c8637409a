#include "controls/PixelPack.h"

#include <QResource>
#include <QtEndian>
#include <cstring>

namespace {

constexpr char Magic[4] = {'T', 'V', 'P', 'X'};
constexpr uint32_t Version = 1;
constexpr size_t HeaderSize = 12;
constexpr size_t NameSize = 32;
constexpr size_t EntrySize = 48;
constexpr size_t PixelAlignment = 16;

void append32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

uint32_t read32(const uint8_t* at) {
    return qFromLittleEndian<uint32_t>(at);
}

} // namespace

QByteArray PixelPack::build(const std::vector<Picture>& pictures) {
    QByteArray pack;
    pack.append(Magic, 4);
    append32(pack, Version);
    append32(pack, uint32_t(pictures.size()));

    size_t offset = HeaderSize + EntrySize * pictures.size();
    std::vector<size_t> offsets;
    for (const Picture& entry : pictures) {
        const QByteArray name = entry.name.toLatin1();
        const TPNGPicture& picture = entry.picture;
        if (name.isEmpty() || size_t(name.size()) >= NameSize || picture.isEmpty() || picture.hasAlpha())
            return {};
        offset = (offset + PixelAlignment - 1) / PixelAlignment * PixelAlignment;
        offsets.push_back(offset);
        QByteArray field = name;
        field.append(QByteArray(int(NameSize) - name.size(), '\0'));
        pack.append(field);
        append32(pack, uint32_t(picture.width()));
        append32(pack, uint32_t(picture.height()));
        append32(pack, uint32_t(offset));
        append32(pack, 0);
        offset += size_t(picture.width()) * size_t(picture.height()) * 3;
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        const TPNGPicture& picture = pictures[i].picture;
        pack.append(QByteArray(int(offsets[i] - size_t(pack.size())), '\0'));
        for (int y = 0; y < picture.height(); ++y)
            pack.append(reinterpret_cast<const char*>(picture.rgbRow(y)), picture.width() * 3);
    }
    return pack;
}

TPNGPicture PixelPack::find(const uint8_t* data, size_t size, const QString& name) {
    if (!data || size < HeaderSize || std::memcmp(data, Magic, 4) != 0 || read32(data + 4) != Version)
        return {};
    const QByteArray wanted = name.toLatin1();
    if (wanted.isEmpty() || size_t(wanted.size()) >= NameSize)
        return {};
    const uint64_t count = read32(data + 8);
    if (HeaderSize + count * EntrySize > size)
        return {};
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + HeaderSize + i * EntrySize;
        if (std::memcmp(entry, wanted.constData(), size_t(wanted.size())) != 0 || entry[wanted.size()] != 0)
            continue;
        const uint64_t width = read32(entry + NameSize);
        const uint64_t height = read32(entry + NameSize + 4);
        const uint64_t offset = read32(entry + NameSize + 8);
        // A damaged pack must not send the menu reading past its end.
        if (width < 1 || height < 1 || width > uint64_t(TPNGPicture::MaxSide) ||
            height > uint64_t(TPNGPicture::MaxSide) || offset + width * height * 3 > size)
            return {};
        return TPNGPicture::overStoredPixels(data + offset, int(width), int(height));
    }
    return {};
}

TPNGPicture PixelPack::stored(const QString& name) {
    // Looked up once: the resource is part of the program and lies in place for as long as it runs.
    static const QResource pack(QStringLiteral(":/pixels/menu.pixels"));
    if (!pack.isValid() || pack.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return find(pack.data(), size_t(pack.size()), name);
}
