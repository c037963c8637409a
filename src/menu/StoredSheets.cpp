#include "menu/StoredSheets.h"

#include "controls/PixelPack.h"
#include "menu/MenuSheets.h"
#include "platform/FilePages.h"
#include "platform/Memory.h"

#include <QFile>
#include <QResource>
#include <optional>
#include <unistd.h>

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
    return PixelPack::stored(name);
}

void LetGoOfStoredPixels() {
    // Pages of memory that is not the file's would come back empty. Where the pack lies does not change
    // while the program runs: asked once, not at every rest.
    static const std::span<const uint8_t> pack = [] {
        const std::span<const uint8_t> stored = PixelPack::storedBytes();
        const std::optional<FilePages> file = FindFilePages(stored.data(), stored.size());
        if (!file)
            return std::span<const uint8_t>();
        ::close(file->descriptor);
        return stored;
    }();
    Memory::LetGoOfFilePages(pack.data(), pack.size());
}
