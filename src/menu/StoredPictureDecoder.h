#pragma once

#include "controls/PNGPicture.h"

#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

/// Decodes the main window's stored pictures (the background and every sheet) on a thread of its own,
/// started first thing in main, so that the decoding runs while the toolkit starts and the start-up
/// checks run, instead of delaying the menu's first paint. The pictures are handed out one by one as
/// they are ready, in the order the window asks for them.
class StoredPictureDecoder {
public:
    StoredPictureDecoder();
    /// Waits for the decoding to end: the pictures come from resources that must outlive it.
    ~StoredPictureDecoder();
    Q_DISABLE_COPY_MOVE(StoredPictureDecoder)

    /// The decoded picture of that name: the running decoder's, waiting for it when it is not done yet,
    /// or one decoded on the spot when no decoder runs or it has already handed that picture out.
    static TPNGPicture Take(const QString& name);

private:
    struct Slot {
        QString name;
        TPNGPicture picture;
        bool ready = false;
        bool taken = false;
    };

    void DecodeAll();

    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_decoded;
    std::thread m_thread;
};
