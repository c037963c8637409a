#include "menu/StoredSheets.h"

#include "menu/PixelPack.h"

#include <QFile>
#include <QResource>
#include <array>

namespace {

constexpr std::array<StoredSheet, 25> Sheets{{
    {"PNGCells_Velquor_RU", 1, 3},   {"PNGCells_Velquor_BY", 1, 3}, {"PNGCells_Lic_RU", 1, 3},
    {"PNGCells_Lic_BY", 1, 3},       {"PNGCells_Readme_RU", 1, 3},  {"PNGCells_Readme_BY", 1, 3},
    {"PNGCells_Info_RU", 1, 3},      {"PNGCells_Info_BY", 1, 3},    {"PNGCells_Close_RU", 1, 3},
    {"PNGCells_Close_BY", 1, 3},     {"PNGCells_Tavimor", 1, 3},    {"PNGCells_ChangePDD_RU", 1, 2},
    {"PNGCells_ChangePDD_BY", 1, 2}, {"PNGCells_Adm_RU", 1, 2},     {"PNGCells_Adm_BY", 1, 2},
    {"PNGCells_Exit_RU", 1, 2},      {"PNGCells_Exit_BY", 1, 2},    {"PNGCells_VK", 1, 2},
    {"PNGCells_OK", 1, 2},           {"PNGCells_Lang", 1, 4},       {"PNGCells_PDDTitle", 1, 2},
    {"PNGCells_Cat_RU", 1, 4},       {"PNGCells_Cat_BY", 1, 4},     {"PNGCells_Cars", 3, 2},
    {"PNGCells_StartingAni", 6, 1},
}};

} // namespace

std::span<const StoredSheet> StoredSheets() {
    return Sheets;
}

const StoredSheet* FindStoredSheet(const QString& name) {
    for (const StoredSheet& sheet : Sheets)
        if (name == QLatin1String(sheet.name))
            return &sheet;
    return nullptr;
}

QByteArray StoredPicture(const QString& name) {
    // A name that would leave the picture folder finds nothing rather than some other resource.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    QFile file(QStringLiteral(":/pictures/") + name + QStringLiteral(".png"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TPNGPicture StoredPixels(const QString& name) {
    // Looked up once: the resource is part of the program and lies in place for as long as it runs.
    static const QResource pack(QStringLiteral(":/pixels/menu.pixels"));
    if (!pack.isValid() || pack.compressionAlgorithm() != QResource::NoCompression)
        return {};
    return PixelPack::find(pack.data(), size_t(pack.size()), name);
}
