#pragma once

#include "shadow/AlphaLayer.h"

#include <QSize>
#include <QStringList>
#include <QtGlobal>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

/// Makes the shadow window's picture on a thread of its own, started first thing in main. The thread asks
/// at once whether a shadow is likely, then waits for its turn (Proceed), when the start pauses: beside
/// the toolkit's start, or beside the menu's showing, it would put off the menu's first frame on a
/// processor of two, and the shadow with it. The category is not settled before the checks: the thread
/// takes the one they will most likely leave, a category switch's or else the stored one, and the shadow
/// window has another made on the spot if it was wrong. A picture asked for while the thread works on it
/// waits for the thread, for a bounded time; one asked for before the thread's turn (a start without its
/// pause) is made on the spot, and the thread makes none.
class ShadowPictureDecoder {
public:
    /// `arguments` are the program's, without the program itself. With "/NOSHADOW" nothing is made, nor
    /// when `shadowLikely`, asked first on the thread, answers false (no compositing manager, say): the
    /// work would be thrown away while it took the processor from the start. `copyToServer`, where given,
    /// sends the finished picture on to the display's server from the thread too (the layer's
    /// `serverCopy`), unless it was claimed meanwhile.
    explicit ShadowPictureDecoder(
        const QStringList& arguments, std::function<bool()> shadowLikely = {},
        std::function<ServerPicture(const uint32_t* pixels, QSize size)> copyToServer = {});
    /// Waits for the thread to end: the pictures come from resources that must outlive it.
    ~ShadowPictureDecoder();
    Q_DISABLE_COPY_MOVE(ShadowPictureDecoder)

    /// The sheet's row of a category: 1 the car (AB); every other value, 2 but also 0 or 3 from a damaged
    /// store, the lorry (BC).
    static int CategoryRow(uint8_t category);

    /// The category's cell of the stored sheet composed with the mask, inverted, as the shadow window shows
    /// it: the thread's when it has made that row, or one made now. Null when a picture cannot be decoded.
    static TComposedLayer TakeLayer(uint8_t category);

    /// Lets the picture made ahead go, once it is clear that no shadow is shown.
    static void Release();

    /// The thread's turn: the main thread is about to wait.
    static void Proceed();

private:
    /// The thread's picture, taken away (moved out, or nothing) at most once, after waiting for a thread
    /// at work when `waitForWork`; a thread still working when that happens drops what it makes, one
    /// waiting for its turn ends.
    std::optional<TComposedLayer> Claim(bool waitForWork = false);
    bool Claimed();
    /// The thread's end: hands over `layer` unless it was claimed.
    void Done(TComposedLayer layer);

    int m_row = 0;
    std::mutex m_handOver;
    TComposedLayer m_layer; ///< Set by the thread when it is done and nobody has claimed it yet.
    bool m_claimed = false;
    bool m_proceed = false;
    bool m_done = false;
    std::condition_variable m_wake; ///< For the thread's turn, a claim, and the thread's end.
    std::thread m_thread;
};
