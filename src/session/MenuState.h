#pragma once

#include <functional>
#include <utility>

/// What the menu is doing, and so whether its buttons take clicks. Every handler of the menu may run
/// inside another's nested loop (the car animation, the wait for the training program, the modal
/// dialogs), so the menu is switched off by counted, scoped stretches of work and comes back only when
/// the last one ends: a dialog closed while the training program runs leaves the menu off, as it found
/// it.
class MenuState final {
public:
    enum class Phase {
        Idle,      ///< the buttons take clicks
        Busy,      ///< a dialog or a document is shown over the menu
        Launching, ///< the training program is being started or waited for
        Ending,    ///< the user closed the menu while the training program ran: it ends after it
    };

    /// `showEnabled` switches the menu's buttons, each time whether they take clicks changes.
    explicit MenuState(std::function<void(bool enabled)> showEnabled = {});
    /// The view from now on: the menu window, once it exists, and nothing once it has gone.
    void SetView(std::function<void(bool enabled)> showEnabled) { m_showEnabled = std::move(showEnabled); }

    /// One stretch of work with the menu switched off, until the object ends.
    class [[nodiscard]] Busy final {
    public:
        Busy(Busy&& other) noexcept;
        Busy& operator=(Busy&&) = delete;
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        ~Busy();

    private:
        friend class MenuState;
        Busy(MenuState* state, bool launch);
        MenuState* m_state;
        bool m_launch;
    };

    Busy BeginBusy();
    /// The training program's start and the wait for it. Only one at a time: the start button is off
    /// meanwhile, and nothing else starts it.
    Busy BeginLaunch();

    /// The user asked the menu to close. True when it ends now; false while the training program runs,
    /// when the menu ends once the launch is over (EndWanted).
    bool RequestEnd();
    /// A close came during the launch that has just ended.
    bool EndWanted() const { return m_endWanted && !m_launching; }

    Phase CurrentPhase() const;
    bool Enabled() const { return m_busy == 0 && !m_endWanted; }
    bool Launching() const { return m_launching; }

private:
    void Enter();
    void Leave(bool launch);

    std::function<void(bool)> m_showEnabled;
    int m_busy = 0;
    bool m_launching = false;
    bool m_endWanted = false;
};
