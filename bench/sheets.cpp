// Decoding and cutting every sprite sheet of the menu, beside decoding the same files with bare libpng in
// the same run. The menu does this once while its windows are created, so cutting should add little:
// at most 30 % over decoding alone.
#include "controls/PNGCells.h"

#include "BenchResult.h"
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <png.h>
#include <vector>

namespace {

struct SheetInfo {
    const char* name;
    int width;
    int height;
    int cols;
    int rows;
};

// The 25 sheets of the main window and the one of the shadow window.
const SheetInfo Sheets[] = {
    {"PNGCells_Velquor_RU", 264, 156, 1, 3},  {"PNGCells_Velquor_BY", 264, 156, 1, 3},
    {"PNGCells_Lic_RU", 166, 156, 1, 3},      {"PNGCells_Lic_BY", 166, 156, 1, 3},
    {"PNGCells_Readme_RU", 138, 156, 1, 3},   {"PNGCells_Readme_BY", 138, 156, 1, 3},
    {"PNGCells_Info_RU", 152, 156, 1, 3},     {"PNGCells_Info_BY", 152, 156, 1, 3},
    {"PNGCells_Close_RU", 93, 108, 1, 3},     {"PNGCells_Close_BY", 93, 108, 1, 3},
    {"PNGCells_Tavimor", 274, 231, 1, 3},     {"PNGCells_ChangePDD_RU", 195, 50, 1, 2},
    {"PNGCells_ChangePDD_BY", 195, 50, 1, 2}, {"PNGCells_Adm_RU", 195, 50, 1, 2},
    {"PNGCells_Adm_BY", 195, 50, 1, 2},       {"PNGCells_Exit_RU", 195, 50, 1, 2},
    {"PNGCells_Exit_BY", 195, 50, 1, 2},      {"PNGCells_VK", 57, 116, 1, 2},
    {"PNGCells_OK", 57, 116, 1, 2},           {"PNGCells_Lang", 201, 188, 1, 4},
    {"PNGCells_PDDTitle", 320, 190, 1, 2},    {"PNGCells_Cat_RU", 400, 168, 1, 4},
    {"PNGCells_Cat_BY", 400, 168, 1, 4},      {"PNGCells_Cars", 1287, 361, 3, 2},
    {"PNGCells_StartingAni", 372, 20, 6, 1},  {"PNGCells_Category", 773, 1084, 1, 2},
};

/// A stand-in of the given size that compresses about as well as drawn art: soft gradients, flat areas
/// with edges, and a little grain.
QByteArray standIn(int width, int height) {
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grain = grain * 1103515245u + 12345u;
            const int noise = int((grain >> 16) & 7);
            const bool panel = ((x / 37) + (y / 23)) % 3 == 0;
            uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            p[0] = uint8_t(panel ? 0xF2 : 0x14 + (x * 40 / width) + noise);
            p[1] = uint8_t(panel ? 0xB6 : 0x21 + (y * 50 / height) + noise);
            p[2] = uint8_t(panel ? 0x32 : 0x3D + ((x + y) * 30 / (width + height)) + noise);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr))
        return {};
    QByteArray bytes(qsizetype(size), '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr))
        return {};
    bytes.resize(qsizetype(size));
    return bytes;
}

// The baseline: libpng's classic reader with the same conversion to 8-bit red, green and blue, into
// one buffer, and nothing else.
struct Reading {
    const QByteArray* bytes;
    size_t pos;
    png_structp png;
    png_infop info;
    std::vector<uint8_t>* pixels;
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* r = static_cast<Reading*>(png_get_io_ptr(png));
    if (count > size_t(r->bytes->size()) - r->pos)
        png_error(png, "unexpected end of data");
    std::memcpy(out, r->bytes->constData() + r->pos, count);
    r->pos += count;
}

bool decodeBare(Reading* r, std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(r->png)))
        return false;
    png_set_read_fn(r->png, r, readFromMemory);
    png_read_info(r->png, r->info);
    png_set_expand(r->png);
    png_set_strip_16(r->png);
    png_set_gray_to_rgb(r->png);
    png_set_interlace_handling(r->png);
    png_read_update_info(r->png, r->info);
    const png_uint_32 height = png_get_image_height(r->png, r->info);
    const size_t rowBytes = png_get_rowbytes(r->png, r->info);
    r->pixels->resize(rowBytes * height);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = r->pixels->data() + y * rowBytes;
    png_read_image(r->png, rows->data());
    png_read_end(r->png, nullptr);
    return true;
}

size_t bareLibpng(const QByteArray& bytes) {
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    Reading r{&bytes, 0, png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr), nullptr,
              &pixels};
    r.info = png_create_info_struct(r.png);
    const bool ok = decodeBare(&r, &rows);
    png_destroy_read_struct(&r.png, &r.info, nullptr);
    return ok ? pixels.size() : 0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    // glibc hands large freed blocks back to the system, and the next user of that much memory pays the
    // page faults again: in a loop of rounds that cost lands on whichever kind of work runs next and
    // swamps what is measured. Keeping freed memory makes every round start alike.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // the largest value the allocator takes
    mallopt(M_TRIM_THRESHOLD, 1 << 30);

    std::vector<QByteArray> files;
    QStringList generated;
    for (const SheetInfo& sheet : Sheets) {
        QFile file(QStringLiteral(TAVIMOR_ASSETS_DIR "/%1.png").arg(QLatin1String(sheet.name)));
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        const TPNGPicture check = TPNGPicture::fromPngBytes(bytes);
        if (check.width() != sheet.width || check.height() != sheet.height) {
            bytes = standIn(sheet.width, sheet.height);
            generated << QLatin1String(sheet.name);
        }
        files.push_back(bytes);
    }
    const int count = int(std::size(Sheets));
    std::printf("sheets: %d, %d from %s", count, count - int(generated.size()), TAVIMOR_ASSETS_DIR);
    if (!generated.isEmpty())
        std::printf(", %d stand-ins generated in memory (missing or of another size): %s",
                    int(generated.size()), qPrintable(generated.join(QLatin1String(", "))));
    std::printf("\n");

    const int rounds = 31;
    std::vector<double> bare, decodeOnly, decodeAndCut;
    size_t sink = 0;
    const auto timed = [](auto&& work) {
        QElapsedTimer timer;
        timer.start();
        work();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    const auto runBare = [&] {
        bare.push_back(timed([&] {
            for (const QByteArray& bytes : files)
                sink += bareLibpng(bytes);
        }));
    };
    const auto runDecode = [&] {
        decodeOnly.push_back(timed([&] {
            for (const QByteArray& bytes : files)
                sink += size_t(TPNGPicture::fromPngBytes(bytes).width());
        }));
    };
    const auto runCut = [&] {
        decodeAndCut.push_back(timed([&] {
            for (int i = 0; i < count; ++i) {
                TPNGCells cells;
                cells.Load(Sheets[i].cols, Sheets[i].rows, files[size_t(i)]);
                cells.Slice();
                sink += size_t(cells.CellCount());
            }
        }));
    };
    // The order turns with every round so that no kind always runs in the wake of the same other one.
    for (int round = 0; round < rounds; ++round) {
        switch (round % 3) {
        case 0:
            runBare(), runDecode(), runCut();
            break;
        case 1:
            runDecode(), runCut(), runBare();
            break;
        default:
            runCut(), runBare(), runDecode();
            break;
        }
    }

    const double base = median(bare);
    const double picture = median(decodeOnly);
    const double cut = median(decodeAndCut);
    std::printf("median of %d rounds, all sheets each round\n", rounds);
    std::printf("  libpng decoding alone (baseline)  %8.2f ms\n", base);
    std::printf("  TPNGPicture decoding              %8.2f ms  %.2f x baseline\n", picture, picture / base);
    std::printf("  TPNGCells Load + Slice            %8.2f ms  %.2f x baseline\n", cut, cut / base);
    std::printf("cutting adds %.0f %% to decoding (target: at most 30 %%)%s\n", (cut / base - 1) * 100,
                cut / base <= 1.30 ? "" : "  OVER TARGET");
    PrintResult("pictures: sheets decoded and cut against libpng alone", Figure(cut / base, 2, " x"),
                "<= 1.30 x", cut / base <= 1.30);
    return sink == 0 ? 1 : 0;
}
