#include "menu/StoredPictureDecoder.h"

#include "menu/StoredSheets.h"

#include <QThread>

namespace {
StoredPictureDecoder* g_running = nullptr;
} // namespace

StoredPictureDecoder::StoredPictureDecoder() {
    // The window asks for the background first, then for its sheets in their stored order.
    m_slots.push_back({QStringLiteral("MainImg"), {}, false, false});
    for (const StoredSheet& sheet : StoredSheets())
        m_slots.push_back({QString::fromLatin1(sheet.name), {}, false, false});
    // Qt takes the first thread that asks for its thread data as its main thread. That must be this one,
    // not the decoder, which reads the pictures through QFile.
    QThread::currentThread();
    m_thread = std::thread([this] { DecodeAll(); });
    if (!g_running)
        g_running = this;
}

StoredPictureDecoder::~StoredPictureDecoder() {
    m_thread.join();
    if (g_running == this)
        g_running = nullptr;
}

void StoredPictureDecoder::DecodeAll() {
    for (Slot& slot : m_slots) {
        TPNGPicture picture = TPNGPicture::fromPngBytes(StoredPicture(slot.name));
        const std::lock_guard lock(m_mutex);
        slot.picture = std::move(picture);
        slot.ready = true;
        m_decoded.notify_all();
    }
}

TPNGPicture StoredPictureDecoder::Take(const QString& name) {
    if (g_running) {
        for (Slot& slot : g_running->m_slots) {
            if (slot.name != name)
                continue;
            std::unique_lock lock(g_running->m_mutex);
            g_running->m_decoded.wait(lock, [&slot] { return slot.ready; });
            if (!slot.taken) {
                slot.taken = true;
                return std::move(slot.picture);
            }
            break;
        }
    }
    return TPNGPicture::fromPngBytes(StoredPicture(name));
}
