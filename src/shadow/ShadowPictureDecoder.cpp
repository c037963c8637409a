#include "shadow/ShadowPictureDecoder.h"

#include "controls/PNGPicture.h"
#include "controls/PixelPack.h"
#include "platform/Memory.h"
#include "session/AppState.h"
#include "session/Settings.h"
#include "shadow/ShadowLayer.h"
#include "startup/Switches.h"

#include <QResource>
#include <QThread>
#include <chrono>

namespace {

/// The menu with its shadow, one picture a category in a one-column sheet: stored decoded with the
/// menu's pictures, and as a PNG.
const char* const CategorySheetName = "PNGCells_Category";
const char* const CategorySheet = ":/pictures/PNGCells_Category.png";

ShadowPictureDecoder* g_running = nullptr;

/// How long a picture asked for waits for a thread at work on it, before it is made on the spot.
constexpr std::chrono::milliseconds WorkWaitedFor(500);

/// The mask whose inverted grey levels are the picture's alpha.
const char* const ShadowMask = ":/pictures/ImgShadow.png";

/// The row's picture composed from its sources, for a program that stores none composed: the row's cell
/// is read in place where the program stores the sheet decoded, which spares decoding a PNG; otherwise
/// only that row's band of the PNG is decoded, as the other one would never be shown.
TComposedLayer ComposeLayerOfRow(int row) {
    const TPNGPicture sheet = PixelPack::stored(QString::fromLatin1(CategorySheetName));
    const bool stored = !sheet.isEmpty() && sheet.height() % ShadowLayer::CategorySheetRows == 0;
    const TPNGPicture picture =
        stored ? sheet
               : TPNGPicture::fromPngBand(QResource(QString::fromLatin1(CategorySheet)).uncompressedData(),
                                          row - 1, ShadowLayer::CategorySheetRows);
    const int rows = stored ? sheet.height() / ShadowLayer::CategorySheetRows : picture.height();
    const TPNGSamples mask = DecodePngSamples(QResource(QString::fromLatin1(ShadowMask)).uncompressedData());
    TComposedLayer layer = ShadowLayer::Compose(picture, stored ? (row - 1) * rows : 0, rows, mask);
    // Read once here (once more if the category changes): a large picture's pages need not count in the
    // program's memory for the rest of its run.
    if (stored)
        Memory::LetGoOfFilePages(sheet.rgbRow((row - 1) * rows), sheet.rgbStride() * size_t(rows));
    return layer;
}

/// The row's picture as the build composed and stored it, read in place, which costs neither decoding
/// nor composing nor fresh memory, with the part that takes clicks as the build found it: the program
/// then need not read the picture's pages at all, as the display's server reads them from the program's
/// file. Null where the program stores none.
TComposedLayer StoredLayerOfRow(int row) {
    const PixelPack::StoredLayer stored = PixelPack::storedLayer(ShadowLayer::StoredName(row));
    if (stored.isNull())
        return {};
    const std::optional<QList<QRect>> shape = PixelPack::storedShape(ShadowLayer::StoredShapeName(row));
    return StoredLayer(stored.pixels, stored.width, stored.height, true, shape ? &*shape : nullptr);
}

TComposedLayer MakeLayer(int row) {
    TComposedLayer layer = StoredLayerOfRow(row);
    if (layer.isNull())
        return ComposeLayerOfRow(row);
    return layer;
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
        SideThread([this, shadowLikely = std::move(shadowLikely), copyToServer = std::move(copyToServer)] {
            // Asked first: the start-up checks take the same answer, and would wait for it behind the
            // decoding otherwise.
            if (shadowLikely && !shadowLikely())
                return Done(TComposedLayer());
            if (!StartWork())
                return Done(TComposedLayer());
            // The stored picture costs only naming it to the server, and finding its visible pixels where
            // the build stored none: beside the toolkit's start, where the shadow window would take that
            // time after the menu has shown.
            TComposedLayer layer = MakeLayer(m_row);
            // The window's thread then only names the copy, where it would send 1.6 MB itself.
            if (copyToServer && !layer.isNull() && !Claimed())
                layer.serverCopy = copyToServer(layer.data(), QSize(layer.width, layer.height));
            Done(std::move(layer));
        });
    if (!g_running)
        g_running = this;
}

ShadowPictureDecoder::~ShadowPictureDecoder() {
    // A thread still asking its question drops what it makes.
    Claim();
    if (m_thread.joinable())
        m_thread.join();
    if (g_running == this)
        g_running = nullptr;
}

int ShadowPictureDecoder::CategoryRow(uint8_t category) {
    return category == Category::AB ? 1 : 2;
}

void ShadowPictureDecoder::Done(TComposedLayer layer) {
    {
        const std::lock_guard<std::mutex> lock(m_handOver);
        m_done = true;
        if (!m_claimed)
            m_layer = std::move(layer);
    }
    m_wake.notify_all();
}

std::optional<TComposedLayer> ShadowPictureDecoder::Claim(bool waitForWork) {
    std::unique_lock<std::mutex> lock(m_handOver);
    if (m_claimed)
        return std::nullopt;
    // A thread at work is waited for, as it has that much less left to do than a picture made anew; for a
    // bounded time, should the machine starve it.
    if (waitForWork && m_working)
        m_wake.wait_for(lock, WorkWaitedFor, [this] { return m_done; });
    m_claimed = true;
    // Null while the thread works, and for good when it guessed there would be no shadow.
    if (m_layer.isNull())
        return std::nullopt;
    return std::move(m_layer);
}

bool ShadowPictureDecoder::StartWork() {
    const std::lock_guard<std::mutex> lock(m_handOver);
    m_working = !m_claimed;
    return m_working;
}

bool ShadowPictureDecoder::Claimed() {
    const std::lock_guard<std::mutex> lock(m_handOver);
    return m_claimed;
}

TComposedLayer ShadowPictureDecoder::TakeLayer(uint8_t category) {
    const int row = CategoryRow(category);
    // Claimed either way: a picture of the other category is let go at once.
    std::optional<TComposedLayer> ahead =
        g_running ? g_running->Claim(g_running->m_row == row) : std::nullopt;
    if (ahead && g_running->m_row == row)
        return std::move(*ahead);
    return MakeLayer(row);
}

bool ShadowPictureDecoder::LayerReady(uint8_t category) {
    if (!g_running || g_running->m_row != CategoryRow(category))
        return false;
    const std::lock_guard<std::mutex> lock(g_running->m_handOver);
    return g_running->m_done && !g_running->m_claimed && !g_running->m_layer.isNull();
}

void ShadowPictureDecoder::Release() {
    if (g_running)
        g_running->Claim();
}
