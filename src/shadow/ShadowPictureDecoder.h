#pragma once

#include "platform/SideThread.h"

#include "shadow/AlphaLayer.h"

#include <QSize>
#include <QStringList>
#include <QtGlobal>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

/// Readies the shadow window's picture on a thread of its own, started first thing in main: the build
/// stores it composed, so what is left is finding its visible pixels and naming it to the display's
/// server, a few milliseconds beside the toolkit's start that the shadow window would otherwise take after
/// the menu has shown. The thread asks first whether a shadow is likely. The category is not settled
/// before the start-up checks: the thread takes the one they will most likely leave, a category switch's
/// or else the stored one, and the shadow window has another made on the spot if it was wrong. A picture
/// asked for while the thread works on it waits for the thread, for a bounded time.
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

    /// Whether TakeLayer would hand the category's picture over at once: the thread has made it and nobody
    /// has claimed it.
    static bool LayerReady(uint8_t category);

    /// Lets the picture made ahead go, once it is clear that no shadow is shown.
    static void Release();

private:
    /// The thread's picture, taken away (moved out, or nothing) at most once, after waiting for a thread
    /// at work when `waitForWork`; a thread still working when that happens drops what it makes, one
    /// still asking its question makes nothing.
    std::optional<TComposedLayer> Claim(bool waitForWork = false);
    /// The thread's start of work, unless the picture was claimed already.
    bool StartWork();
    bool Claimed();
    /// The thread's end: hands over `layer` unless it was claimed.
    void Done(TComposedLayer layer);

    int m_row = 0;
    std::mutex m_handOver;
    TComposedLayer m_layer; ///< Set by the thread when it is done and nobody has claimed it yet.
    bool m_claimed = false;
    bool m_working = false; ///< The thread makes the picture, or sends it on.
    bool m_done = false;
    std::condition_variable m_wake; ///< For the thread's end.
    SideThread m_thread;
};
