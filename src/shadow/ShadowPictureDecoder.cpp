#include "shadow/ShadowPictureDecoder.h"

#include "controls/PNGPicture.h"
#include "controls/PixelPack.h"
#include "platform/Memory.h"
#include "session/AppState.h"
#include "session/Settings.h"
#include "startup/Switches.h"

#include <QResource>
#include <QThread>
#include <chrono>

namespace {

/// The menu with its shadow, one picture a category in a one-column sheet of two rows: stored decoded
/// with the menu's pictures, and as a PNG.
const char* const CategorySheetName = "PNGCells_Category";
const char* const CategorySheet = ":/pictures/PNGCells_Category.png";
constexpr int CategorySheetRows = 2;

ShadowPictureDecoder* g_running = nullptr;

/// How long a picture asked for waits for a thread at work on it, before it is made on the spot.
constexpr std::chrono::milliseconds WorkWaitedFor(500);

/// The mask whose inverted grey levels are the picture's alpha.
const char* const ShadowMask = ":/pictures/ImgShadow.png";

/// The row's cell of the category sheet: read in place where the program stores the sheet decoded,
/// which spares the start decoding a PNG while the toolkit starts beside it; otherwise only that row's
/// band of the PNG is decoded, as the other one would never be shown.
/// `stored` tells which.
TPNGPicture CategoryCell(int row, bool* stored) {
    const TPNGPicture sheet = PixelPack::stored(QString::fromLatin1(CategorySheetName));
    *stored = !sheet.isEmpty() && sheet.height() % CategorySheetRows == 0;
    if (*stored) {
        const int height = sheet.height() / CategorySheetRows;
        return TPNGPicture::overStoredPixels(sheet.rgbRow((row - 1) * height), sheet.width(), height);
    }
    const QByteArray png = QResource(QString::fromLatin1(CategorySheet)).uncompressedData();
    return TPNGPicture::fromPngBand(png, row - 1, CategorySheetRows);
}

TComposedLayer MakeLayer(int row) {
    bool stored = false;
    const TPNGPicture cell = CategoryCell(row, &stored);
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
    TComposedLayer layer = ComposeLayer(source);
    // Read once here (once more if the category changes): a large picture's pages need not count in the
    // program's memory for the rest of its run.
    if (stored)
        Memory::LetGoOfFilePages(cell.rgbRow(0), cell.rgbStride() * size_t(cell.height()));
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
        std::thread([this, shadowLikely = std::move(shadowLikely), copyToServer = std::move(copyToServer)] {
            // Asked first: the start-up checks take the same answer, and would wait for it behind the
            // decoding otherwise.
            if (shadowLikely && !shadowLikely())
                return Done(TComposedLayer());
            // Then it waits for its turn (Proceed): on a processor of two, the decoding beside the toolkit's
            // start would put off the menu's first frame by as long as it takes. Its turn comes while the
            // main thread sleeps, so it works at the normal priority, and whoever needs the picture may
            // wait for it.
            {
                std::unique_lock<std::mutex> lock(m_handOver);
                m_wake.wait(lock, [this] { return m_proceed || m_claimed; });
                if (m_claimed) {
                    lock.unlock();
                    return Done(TComposedLayer());
                }
            }
            TComposedLayer layer = MakeLayer(m_row);
            // The window's thread then only names the copy, where it would send 1.6 MB itself.
            if (copyToServer && !layer.isNull() && !Claimed())
                layer.serverCopy = copyToServer(layer.pixels.data(), QSize(layer.width, layer.height));
            Done(std::move(layer));
        });
    if (!g_running)
        g_running = this;
}

ShadowPictureDecoder::~ShadowPictureDecoder() {
    // A thread still waiting for its turn has none coming.
    Claim();
    if (m_thread.joinable())
        m_thread.join();
    if (g_running == this)
        g_running = nullptr;
}

int ShadowPictureDecoder::CategoryRow(uint8_t category) {
    return category == Category::AB ? 1 : 2;
}

void ShadowPictureDecoder::Proceed() {
    if (!g_running)
        return;
    {
        const std::lock_guard<std::mutex> lock(g_running->m_handOver);
        g_running->m_proceed = true;
    }
    g_running->m_wake.notify_all();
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
    if (waitForWork && m_proceed)
        m_wake.wait_for(lock, WorkWaitedFor, [this] { return m_done; });
    m_claimed = true;
    // A thread waiting for its turn ends: whoever claimed makes the picture, if anyone needs it.
    m_wake.notify_all();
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
    std::optional<TComposedLayer> ahead =
        g_running ? g_running->Claim(g_running->m_row == row) : std::nullopt;
    if (ahead && g_running->m_row == row)
        return std::move(*ahead);
    return MakeLayer(row);
}

void ShadowPictureDecoder::Release() {
    if (g_running)
        g_running->Claim();
}
