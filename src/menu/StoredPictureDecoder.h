#pragma once

#include "controls/PNGPicture.h"

#include <QString>
#include <QtGlobal>
#include <future>
#include <map>

/// Decodes the main window's stored pictures (the background and every sheet) on a thread of its own,
/// started first thing in main, so that the decoding runs while the toolkit starts and the start-up
/// checks run, instead of delaying the menu's first paint.
class StoredPictureDecoder {
public:
    StoredPictureDecoder();
    /// Waits for the decoding to end: the pictures come from resources that must outlive it.
    ~StoredPictureDecoder();
    Q_DISABLE_COPY_MOVE(StoredPictureDecoder)

    /// The decoded picture of that name: the running decoder's, waiting for it when it is not done yet,
    /// or one decoded on the spot when no decoder runs.
    static TPNGPicture Take(const QString& name);

private:
    std::future<std::map<QString, TPNGPicture>> m_pictures;
    std::map<QString, TPNGPicture> m_taken;
    bool m_ready = false;
};
