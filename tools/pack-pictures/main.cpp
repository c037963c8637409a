// Packs the main window's PNG pictures into the pixel pack the program is built with, decoding them the
// way the menu would. Usage: tavimor-pack-pictures OUTPUT PICTURE.png...
// Each picture is stored under its file name without ".png". Run by the build.
#include "controls/PixelPack.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT PICTURE.png...\n", argv[0]);
        return 2;
    }
    std::vector<PixelPack::Picture> pictures;
    for (int i = 2; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        TPNGPicture picture = TPNGPicture::fromPngBytes(file.readAll());
        if (picture.isEmpty() || picture.hasAlpha()) {
            std::fprintf(stderr, "%s is no truecolour PNG without alpha\n", argv[i]);
            return 1;
        }
        pictures.push_back({QFileInfo(path).completeBaseName(), std::move(picture)});
    }
    const QByteArray pack = PixelPack::build(pictures);
    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (pack.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(pack) != pack.size() ||
        !out.commit()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
