#include "shadow/ShadowFollower.h"

#include <QStringList>

ShadowFollower::ShadowFollower(uint32_t root, uint32_t menu, uint32_t shadow, QPoint offset, bool compositor)
    : m_root(root)
    , m_menu(menu)
    , m_shadow(shadow)
    , m_offset(offset)
    , m_compositor(compositor) {}

bool ShadowFollower::CannotFollowUnder(const QString& windowManager) {
    // GNOME Shell is mutter's own shell and restacks as mutter does.
    static const QStringList keepOnTop = {QStringLiteral("Mutter"), QStringLiteral("Metacity"),
                                          QStringLiteral("GNOME Shell")};
    return keepOnTop.contains(windowManager);
}

ShadowSteps ShadowFollower::SetFrame(const WindowFrame& frame) {
    const bool newFrame = frame.window != m_frame.window;
    m_frame = frame;
    m_menuInFrame = frame.clientPosition - frame.position;
    // A frame seen anew may lie anywhere in the stacking order; one already followed is where the last
    // restack put the shadow, unless a notice said otherwise.
    return Follow(newFrame);
}

ShadowSteps ShadowFollower::Notice(const WindowNotice& notice) {
    ShadowSteps steps;
    if (m_frame.window == 0 || notice.window == m_root)
        return steps;
    if (notice.window == m_shadow) {
        if (!m_shown || notice.kind != WindowNotice::Kind::Configured)
            return steps;
        // The program's own restacking, or a window manager's that keeps windows it does not manage on
        // top; moves leave the sibling below as it was.
        if (notice.above != m_shadowAbove) {
            m_shadowAbove = notice.above;
            steps.checkStacking = true;
        }
        // A move asked for earlier, told late, or one made from an older idea of the main window's place:
        // the shadow goes back to where the frame says.
        if (notice.position != ShadowPlace())
            steps.moveTo = ShadowPlace();
        return steps;
    }
    const bool aboutFrame = notice.window == m_frame.window;
    const bool aboutMenu = notice.window == m_menu;
    switch (notice.kind) {
    case WindowNotice::Kind::Configured:
        if (aboutFrame) {
            m_frame.clientPosition = notice.position + m_menuInFrame;
            return Follow(notice.above != m_shadow);
        }
        if (aboutMenu) {
            // The main window moved inside its frame: where it now lies takes a look-up.
            steps.findFrame = true;
            return steps;
        }
        // Another window went directly above the shadow, between it and the frame.
        if (notice.above == m_shadow && m_shown)
            steps.restack = true;
        return steps;
    case WindowNotice::Kind::Unmapped:
        if (aboutFrame || aboutMenu) {
            // Minimised, on another workspace, or closing: the shadow goes at once, with no look-up.
            m_frame.viewable = false;
            return Follow(false);
        }
        return steps;
    case WindowNotice::Kind::Mapped:
    case WindowNotice::Kind::StateChanged:
        // Whether the main window can be seen now depends on every ancestor and on the window manager's
        // word: asked anew.
        steps.findFrame = aboutFrame || aboutMenu;
        return steps;
    case WindowNotice::Kind::Reparented:
    case WindowNotice::Kind::Destroyed:
        if (aboutFrame || aboutMenu) {
            // A window manager came, went or restarted: the frame it made is gone or new.
            m_frame.viewable = false;
            steps = Follow(false);
            steps.findFrame = true;
        }
        return steps;
    }
    return steps;
}

ShadowSteps ShadowFollower::StackingChecked(StackedAgainst shadow) {
    ShadowSteps steps;
    if (!m_shown || shadow == StackedAgainst::DirectlyBelow || shadow == StackedAgainst::Unknown)
        return steps;
    // Not reset by a check that finds the shadow in place: between two turns of a window manager that
    // keeps it on top, a check may come just after the program's own restacking.
    if (shadow == StackedAgainst::FurtherBelow || ++m_stackingLost < MaxStackingLost) {
        steps.restack = true;
        return steps;
    }
    m_gaveUp = true;
    steps.outline = true;
    steps.show = false;
    m_shown = false;
    return steps;
}

ShadowSteps ShadowFollower::CompositorChanged(bool running) {
    ShadowSteps steps;
    if (running == m_compositor)
        return steps;
    m_compositor = running;
    // Given up, the main window stays in its outline whatever the compositing manager does.
    if (m_gaveUp)
        return steps;
    steps.outline = !running;
    if (running) {
        // The main window changes back from its outline first; the shadow follows its frame from there.
        steps.findFrame = m_frame.window != 0;
    } else {
        steps.show = m_shown ? std::optional<bool>(false) : std::nullopt;
        m_shown = false;
    }
    return steps;
}

ShadowSteps ShadowFollower::Follow(bool restack) {
    ShadowSteps steps;
    if (Wanted()) {
        steps.moveTo = ShadowPlace();
        steps.restack = restack || !m_shown;
        if (!m_shown)
            steps.show = true;
        m_shown = true;
    } else if (m_shown) {
        steps.show = false;
        m_shown = false;
    }
    return steps;
}
