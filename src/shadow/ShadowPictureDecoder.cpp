#include "shadow/ShadowPictureDecoder.h"

#include "controls/PNGPicture.h"
#include "startup/AppState.h"
#include "startup/Settings.h"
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

ShadowPictureDecoder::ShadowPictureDecoder(const QStringList& arguments, std::function<bool()> shadowLikely) {
    const Switches switches = Switches::parse(arguments);
    if (switches.noShadow)
        return;
    // The start-up checks store a category switch, "/BC" over "/B", and the shadow window reads the store.
    const uint8_t expected = switches.bc ? Category::BC : switches.b ? Category::AB : Settings::category();
    m_row = CategoryRow(expected);
    // Qt takes the first thread that asks for its thread data as its main thread: this one, not the
    // decoder, which reads the sheet through the resource system.
    QThread::currentThread();
    m_thread = std::thread([this, shadowLikely = std::move(shadowLikely)] {
        if (!shadowLikely || shadowLikely())
            m_layer = MakeLayer(m_row);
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

TComposedLayer ShadowPictureDecoder::TakeLayer(uint8_t category) {
    const int row = CategoryRow(category);
    if (g_running && g_running->m_row == row && !g_running->m_taken && g_running->m_thread.joinable()) {
        g_running->m_thread.join();
        g_running->m_taken = true;
        // A thread that guessed there would be no shadow made nothing.
        if (!g_running->m_layer.isNull())
            return std::move(g_running->m_layer);
    }
    return MakeLayer(row);
}

void ShadowPictureDecoder::Release() {
    if (!g_running || g_running->m_taken)
        return;
    g_running->m_thread.join();
    g_running->m_taken = true;
    g_running->m_layer = TComposedLayer();
}
