#include "shadow/ShadowPictureDecoder.h"

#include "controls/PNGPicture.h"
#include "platform/ThreadPriority.h"
#include "session/AppState.h"
#include "session/Settings.h"
#include "startup/Switches.h"

#include <QResource>
#include <QThread>

namespace {

/// The menu with its shadow, one picture a category in a one-column sheet of two rows.
const char* const CategorySheet = ":/pictures/PNGCells_Category.png";
constexpr int CategorySheetRows = 2;

ShadowPictureDecoder* g_running = nullptr;

/// The mask whose inverted grey levels are the picture's alpha.
const char* const ShadowMask = ":/pictures/ImgShadow.png";

TComposedLayer MakeLayer(int row) {
    // Only that row's cell is decoded: the other one would never be shown.
    const QByteArray sheet = QResource(QString::fromLatin1(CategorySheet)).uncompressedData();
    const TPNGPicture cell = TPNGPicture::fromPngBand(sheet, row - 1, CategorySheetRows);
    // The mask's raw values count, not the colours of its palette.
    const TPNGSamples mask = DecodePngSamples(QResource(QString::fromLatin1(ShadowMask)).uncompressedData());
    if (cell.isEmpty() || mask.isEmpty() || mask.width < cell.width() || mask.height < cell.height())
        return {};
    const AlphaLayerSource source{cell.rgbRow(0),
                                  qsizetype(cell.rgbStride()),
                                  mask.values.data(),
                                  qsizetype(mask.width),
                                  cell.width(),
                                  cell.height(),
                                  true};
    return ComposeLayer(source);
}

} // namespace

ShadowPictureDecoder::ShadowPictureDecoder(
    const QStringList& arguments, std::function<bool()> shadowLikely,
    std::function<ServerPicture(const uint32_t*, QSize)> copyToServer) {
    const Switches switches = Switches::parse(arguments);
    if (switches.noShadow)
        return;
    // The start-up checks store a category switch, "/BC" over "/B", and the shadow window reads the store.
    const uint8_t expected = switches.bc ? Category::BC : switches.b ? Category::AB : Settings::category();
    m_row = CategoryRow(expected);
    // Qt takes the first thread that asks for its thread data as its main thread: this one, not the
    // decoder, which reads the sheet through the resource system.
    QThread::currentThread();
    m_thread =
        std::thread([this, shadowLikely = std::move(shadowLikely), copyToServer = std::move(copyToServer)] {
            // Asked first, at the thread's normal priority: the start-up checks take the same answer, and
            // would wait for it behind the decoding otherwise.
            if (shadowLikely && !shadowLikely())
                return;
            LowerCurrentThreadPriority();
            TComposedLayer layer = MakeLayer(m_row);
            // The window's thread then only names the copy, where it would send 1.6 MB itself.
            if (copyToServer && !layer.isNull() && !Claimed())
                layer.serverCopy = copyToServer(layer.pixels.data(), QSize(layer.width, layer.height));
            const std::lock_guard<std::mutex> lock(m_handOver);
            if (!m_claimed)
                m_layer = std::move(layer);
        });
    if (!g_running)
        g_running = this;
}

ShadowPictureDecoder::~ShadowPictureDecoder() {
    if (m_thread.joinable())
        m_thread.join();
    if (g_running == this)
        g_running = nullptr;
}

int ShadowPictureDecoder::CategoryRow(uint8_t category) {
    return category == Category::AB ? 1 : 2;
}

std::optional<TComposedLayer> ShadowPictureDecoder::Claim() {
    const std::lock_guard<std::mutex> lock(m_handOver);
    if (m_claimed)
        return std::nullopt;
    m_claimed = true;
    // Null while the thread works, and for good when it guessed there would be no shadow.
    if (m_layer.isNull())
        return std::nullopt;
    return std::move(m_layer);
}

bool ShadowPictureDecoder::Claimed() {
    const std::lock_guard<std::mutex> lock(m_handOver);
    return m_claimed;
}

TComposedLayer ShadowPictureDecoder::TakeLayer(uint8_t category) {
    const int row = CategoryRow(category);
    // Claimed either way: a picture of the other category is let go at once.
    std::optional<TComposedLayer> ahead = g_running ? g_running->Claim() : std::nullopt;
    if (ahead && g_running->m_row == row)
        return std::move(*ahead);
    return MakeLayer(row);
}

void ShadowPictureDecoder::Release() {
    if (g_running)
        g_running->Claim();
}
