#include "menu/StoredSheets.h"

#include "menu/MenuSheets.h"
#include "menu/PixelPack.h"

#include <QFile>
#include <QResource>

namespace {

#define TAVIMOR_STORED_SHEET(name, cols, rows) {#name, cols, rows},
constexpr StoredSheet Sheets[] = {TAVIMOR_MENU_SHEETS(TAVIMOR_STORED_SHEET)};
#undef TAVIMOR_STORED_SHEET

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
