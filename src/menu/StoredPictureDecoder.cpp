#include "menu/StoredPictureDecoder.h"

#include "menu/StoredSheets.h"

#include <QThread>

#include <QThread>

namespace {
StoredPictureDecoder* g_running = nullptr;

const QString kBackground = QStringLiteral("MainImg");

std::map<QString, TPNGPicture> DecodeAll() {
    std::map<QString, TPNGPicture> pictures;
    pictures.emplace(kBackground, TPNGPicture::fromPngBytes(StoredPicture(kBackground)));
    for (const StoredSheet& sheet : StoredSheets()) {
        const QString name = QString::fromLatin1(sheet.name);
        pictures.emplace(name, TPNGPicture::fromPngBytes(StoredPicture(name)));
    }
    return pictures;
}
} // namespace

StoredPictureDecoder::StoredPictureDecoder() {
    // Qt takes the first thread that asks for its thread data as its main thread. That must be this one,
    // not the decoder, which reads the pictures through QFile.
    QThread::currentThread();
    m_pictures = std::async(std::launch::async, DecodeAll);
    if (!g_running)
        g_running = this;
}

StoredPictureDecoder::~StoredPictureDecoder() {
    if (m_pictures.valid())
        m_pictures.wait();
    if (g_running == this)
        g_running = nullptr;
}

TPNGPicture StoredPictureDecoder::Take(const QString& name) {
    if (g_running) {
        if (!g_running->m_ready) {
            g_running->m_taken = g_running->m_pictures.get();
            g_running->m_ready = true;
        }
        const auto found = g_running->m_taken.find(name);
        if (found != g_running->m_taken.end())
            return std::move(found->second);
    }
    return TPNGPicture::fromPngBytes(StoredPicture(name));
}
