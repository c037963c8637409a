#pragma once

#include "platform/SideThread.h"

#include <QtGlobal>
#include <cstddef>

/// Memory for a window's first frame (FirstFrame), made ahead on a thread of its own while the toolkit
/// starts. On a virtual machine each fresh page costs several microseconds the first time it is written,
/// even where it was mapped in at once: the menu's 1.5 MB frame cost about 2 ms of writing just before the
/// window could map. The thread makes a segment of shared memory, maps it in and writes each page once;
/// the first frame that fits in it takes it, and any other frame makes its own as before. The segment is
/// marked for removal at once, so that it goes with the program however the program ends (the system
/// keeps a segment so marked while it is attached, and lets the display server attach it meanwhile).
class FirstFrameMemory final {
public:
    /// A segment of `bytes`, made on the thread.
    explicit FirstFrameMemory(size_t bytes);
    /// Waits for the thread; lets go of the segment unless a frame took it.
    ~FirstFrameMemory();
    Q_DISABLE_COPY_MOVE(FirstFrameMemory)

    struct Segment {
        int id = -1;             ///< The system's name of the segment; -1 for none.
        void* address = nullptr; ///< Where it is attached, written over once.
        bool isNull() const { return id < 0; }
    };

    /// The segment made ahead, for a frame of `bytes`: waits for the thread, and hands the segment over
    /// once, when it is at least that large; null otherwise (none made, or too small, or already taken).
    /// The taker detaches it.
    static Segment Take(size_t bytes);

    /// Whether a frame has taken the segment.
    bool Taken() const { return m_taken; }

private:
    size_t m_bytes = 0;
    Segment m_segment;
    bool m_taken = false;
    SideThread m_thread;
};
