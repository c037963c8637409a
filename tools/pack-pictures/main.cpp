// Packs the main window's PNG pictures into the pixel pack the program is built with, decoding them the
// way the menu would, and with them the shadow window's pictures composed the way the shadow would, with
// the part of each that takes clicks.
// Usage: tavimor-pack-pictures OUTPUT [--shadow CATEGORY_SHEET.png MASK.png] PICTURE.png...
// Each picture is stored under its file name without ".png". Run by the build.
#include "controls/PixelPack.h"
#include "shadow/ShadowLayer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <cstring>
#include <optional>

namespace {

std::optional<QByteArray> readFile(const char* path) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return std::nullopt;
    }
    return file.readAll();
}

/// The shadow's picture of every row of the category sheet, composed with the mask, and the part of it
/// that takes clicks.
bool addShadowLayers(const char* sheetPath, const char* maskPath, std::vector<PixelPack::Layer>* layers,
                     std::vector<PixelPack::Shape>* shapes) {
    const std::optional<QByteArray> sheetBytes = readFile(sheetPath);
    const std::optional<QByteArray> maskBytes = readFile(maskPath);
    if (!sheetBytes || !maskBytes)
        return false;
    const TPNGPicture sheet = TPNGPicture::fromPngBytes(*sheetBytes);
    const TPNGSamples mask = DecodePngSamples(*maskBytes);
    if (sheet.isEmpty() || sheet.height() % ShadowLayer::CategorySheetRows != 0 || mask.isEmpty()) {
        std::fprintf(stderr, "%s or %s cannot be decoded as the shadow's pictures\n", sheetPath, maskPath);
        return false;
    }
    const int rows = sheet.height() / ShadowLayer::CategorySheetRows;
    for (int row = 1; row <= ShadowLayer::CategorySheetRows; ++row) {
        TComposedLayer layer = ShadowLayer::Compose(sheet, (row - 1) * rows, rows, mask);
        if (layer.isNull()) {
            std::fprintf(stderr, "the mask %s is smaller than a cell of %s\n", maskPath, sheetPath);
            return false;
        }
        shapes->push_back({ShadowLayer::StoredShapeName(row), std::move(layer.inputShape)});
        layers->push_back({ShadowLayer::StoredName(row), layer.width, layer.height, std::move(layer.pixels)});
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT [--shadow CATEGORY_SHEET.png MASK.png] PICTURE.png...\n",
                     argv[0]);
        return 2;
    }
    std::vector<PixelPack::Picture> pictures;
    std::vector<PixelPack::Layer> layers;
    std::vector<PixelPack::Shape> shapes;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shadow") == 0) {
            if (i + 2 >= argc || !addShadowLayers(argv[i + 1], argv[i + 2], &layers, &shapes))
                return 1;
            i += 2;
            continue;
        }
        const std::optional<QByteArray> bytes = readFile(argv[i]);
        if (!bytes)
            return 1;
        TPNGPicture picture = TPNGPicture::fromPngBytes(*bytes);
        if (picture.isEmpty() || picture.hasAlpha()) {
            std::fprintf(stderr, "%s is no truecolour PNG without alpha\n", argv[i]);
            return 1;
        }
        pictures.push_back(
            {QFileInfo(QString::fromLocal8Bit(argv[i])).completeBaseName(), std::move(picture)});
    }
    const QByteArray pack = PixelPack::build(pictures, layers, shapes);
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (pack.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(pack) != pack.size() ||
        !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
