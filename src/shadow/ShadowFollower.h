#pragma once

#include "platform/WindowNotice.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

/// What the shadow window has to do after a notice, in this order: move, go directly below the frame in
/// the stacking order, then show or hide. `findFrame` asks for the frame to be looked up again (the
/// window manager made a new one or went away) and handed to SetFrame.
struct ShadowSteps {
    bool findFrame = false;
    std::optional<QPoint> moveTo;
    bool restack = false;
    /// Whether the shadow still lies directly below the frame must be asked of the server and handed to
    /// StackingChecked: its place in the stacking order changed, and not necessarily by the program.
    bool checkStacking = false;
    std::optional<bool> show;
    /// Set when the compositing manager came or went: whether the menu must now stand without its shadow,
    /// in its outline.
    std::optional<bool> outline;
};

/// Keeps the shadow window with the main window's frame, as Windows keeps an owned window with its
/// owner: directly below the frame in the stacking order, at the main window's place less the offset of
/// the main window in the shadow's picture, and shown exactly while the main window is viewable and a
/// compositing manager runs. It is fed the display server's notices and answers with the steps to take;
/// it talks to no server itself.
class ShadowFollower final {
public:
    /// `offset` is where the main window's top-left corner lies in the shadow's picture.
    ShadowFollower(uint32_t root, uint32_t menu, uint32_t shadow, QPoint offset, bool compositor);

    /// The frame as just looked up. The first one also starts the following.
    ShadowSteps SetFrame(const WindowFrame& frame);
    /// A notice about a child of the root or about the main window itself.
    ShadowSteps Notice(const WindowNotice& notice);
    /// The owner of the compositing manager's selection came (`running`) or went.
    ShadowSteps CompositorChanged(bool running);
    /// What the server answered to checkStacking: where the shadow lies against the frame. Some window
    /// managers (GNOME's mutter and metacity) put every window they do not manage above the ones they
    /// manage, again each time the program puts the shadow back: after a few such turns the shadow gives
    /// up for the rest of the run, and the main window stands in its outline, as without a compositing
    /// manager. A window that came between the two while a window manager restacks its windows is no
    /// such turn.
    ShadowSteps StackingChecked(StackedAgainst shadow);

    /// Whether a window manager that names itself `windowManager` keeps every window it does not manage
    /// above the ones it manages, as GNOME's do: the shadow cannot follow the main window's frame there
    /// at all, and carries the main window instead.
    static bool CannotFollowUnder(const QString& windowManager);

    /// How many times in a run the shadow is put back from above the frame before it gives up.
    static constexpr int MaxStackingLost = 3;

    bool Shown() const { return m_shown; }
    bool GaveUp() const { return m_gaveUp; }
    uint32_t Frame() const { return m_frame.window; }

private:
    QPoint ShadowPlace() const { return m_frame.clientPosition - m_offset; }
    /// Puts the shadow where the frame is and shows or hides it as the frame is seen.
    ShadowSteps Follow(bool restack);
    bool Wanted() const { return m_frame.window != 0 && m_frame.viewable && m_compositor && !m_gaveUp; }

    uint32_t m_root;
    uint32_t m_menu;
    uint32_t m_shadow;
    QPoint m_offset;
    bool m_compositor;
    WindowFrame m_frame;
    /// Where the main window lies in its frame, which stays while only the frame moves.
    QPoint m_menuInFrame;
    bool m_shown = false;
    /// The sibling below the shadow when it was last told of: moves leave it, restacking changes it.
    uint32_t m_shadowAbove = 0;
    int m_stackingLost = 0;
    bool m_gaveUp = false;
};
