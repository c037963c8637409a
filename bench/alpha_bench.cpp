// Composing the shadow window's 773 x 542 picture through the premultiplication table, against a plain
// loop that multiplies and divides by 255, in the same run on the same pictures (the stored category
// cell and mask). Target: the table is no slower.
#include "controls/PNGPicture.h"
#include "shadow/AlphaLayer.h"

#include <QFile>

#include "BenchResult.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

QByteArray Stored(const char* name) {
    QFile file(QStringLiteral(":/pictures/") + QLatin1String(name) + QStringLiteral(".png"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The baseline: the same pixels, each colour byte times alpha divided by 255.
void ComposePlain(const AlphaLayerSource& source, uint32_t* out, qsizetype outStride) {
    const uint8_t flip = source.invertMask ? 0xFF : 0x00;
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* colour = source.rgb + y * source.rgbStride;
        const uint8_t* mask = source.mask + y * source.maskStride;
        auto* line = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) + y * outStride);
        for (int x = 0; x < source.width; ++x, colour += 3) {
            const uint32_t a = mask[x] ^ flip;
            line[x] =
                a << 24 | (a * colour[0] / 255) << 16 | (a * colour[1] / 255) << 8 | (a * colour[2] / 255);
        }
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 301;
    const TPNGPicture cell = TPNGPicture::fromPngBand(Stored("PNGCells_Category"), 0, 2);
    const TPNGPicture maskPicture = TPNGPicture::fromPngBytes(Stored("ImgShadow"));
    if (cell.isEmpty() || maskPicture.width() != cell.width() || maskPicture.height() != cell.height()) {
        std::fprintf(stderr, "the stored pictures are missing\n");
        return 1;
    }
    // The grey ramp's red sample is the mask value.
    const int width = cell.width(), height = cell.height();
    std::vector<uint8_t> mask(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            mask[size_t(y) * size_t(width) + size_t(x)] = maskPicture.rgbRow(y)[x * 3];
    const AlphaLayerSource source{
        cell.rgbRow(0), qsizetype(cell.rgbStride()), mask.data(), width, width, height, true};
    std::vector<uint32_t> out(size_t(width) * size_t(height));

    using Clock = std::chrono::steady_clock;
    std::vector<double> table, plain;
    // Read after each pass, so that neither can be left out.
    volatile uint32_t sink = 0;
    // The two alternate so that a busy moment of the machine hurts both alike.
    for (int i = 0; i < rounds; ++i) {
        auto start = Clock::now();
        ComposeAlphaLayer(source, out.data(), width * 4);
        table.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        sink = sink + out[out.size() / 2];
        start = Clock::now();
        ComposePlain(source, out.data(), width * 4);
        plain.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        sink = sink + out[out.size() / 2];
    }
    const double t = Median(table), p = Median(plain);
    std::printf(
        "composing %d x %d, median of %d: table %.0f us, multiply and divide by 255 %.0f us, ratio %.2f "
        "(target <= 1.00)\n",
        width, height, rounds, t, p, t / p);
    PrintResult("shadow: composing through the table against multiply and divide", Figure(t / p, 2, " x"),
                "<= 1.00 x", t <= p);
    return 0;
}
