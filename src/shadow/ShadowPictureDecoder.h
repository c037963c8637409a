#pragma once

#include "controls/PNGPicture.h"

#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <thread>

/// Decodes the shadow window's colour picture on a thread of its own, started first thing in main, so
/// that the decoding runs while the toolkit starts and the start-up checks run. The category is not
/// settled before the checks: the decoder takes the one they will most likely leave, a category switch's
/// or else the stored one, and the shadow window decodes another on the spot if it was wrong.
class ShadowPictureDecoder {
public:
    /// `arguments` are the program's, without the program itself. With "/NOSHADOW" nothing is decoded.
    explicit ShadowPictureDecoder(const QStringList& arguments);
    /// Waits for the decoding to end: the picture comes from resources that must outlive it.
    ~ShadowPictureDecoder();
    Q_DISABLE_COPY_MOVE(ShadowPictureDecoder)

    /// The sheet's row of a category: 1 the car (AB); every other value, 2 but also 0 or 3 from a damaged
    /// store, the lorry (BC).
    static int CategoryRow(uint8_t category);

    /// The category's cell of the stored sheet: the running decoder's when it decoded that row, waiting
    /// for it when it is not done yet, or one decoded now. Empty when the sheet cannot be decoded.
    static TPNGPicture Take(uint8_t category);

    /// Lets the picture decoded ahead go, once it is clear that no shadow is shown.
    static void Release();

private:
    int m_row = 0;
    TPNGPicture m_cell;
    bool m_taken = false;
    std::thread m_thread;
};
