/*
 * Counts nested stretches of work and tells the view only when the enabled state flips. BeginBusy
 * and BeginLaunch raise the count through Enter and return a Busy, whose destructor lowers it
 * through Leave. A close requested during a launch is latched in m_endWanted, which keeps the menu
 * off even after the count is back at 0.
 */
#include "session/MenuState.h"

#include <utility>

MenuState::MenuState(std::function<void(bool enabled)> showEnabled)
    : m_showEnabled(std::move(showEnabled)) {}

MenuState::Busy::Busy(MenuState* state, bool launch)
    : m_state(state)
    , m_launch(launch) {}

// The moved-from object is left with a null state, so a stretch lowers the count once.
MenuState::Busy::Busy(Busy&& other) noexcept
    : m_state(std::exchange(other.m_state, nullptr))
    , m_launch(other.m_launch) {}

MenuState::Busy::~Busy() {
    if (m_state)
        m_state->Leave(m_launch);
}

MenuState::Busy MenuState::BeginBusy() {
    Enter();
    return Busy(this, false);
}

MenuState::Busy MenuState::BeginLaunch() {
    m_launching = true;
    Enter();
    return Busy(this, true);
}

bool MenuState::RequestEnd() {
    if (!m_launching)
        return true;
    const bool wasEnabled = Enabled();
    m_endWanted = true;
    if (wasEnabled && m_showEnabled)
        m_showEnabled(false);
    return false;
}

MenuState::Phase MenuState::CurrentPhase() const {
    if (m_endWanted)
        return Phase::Ending;
    if (m_launching)
        return Phase::Launching;
    return m_busy > 0 ? Phase::Busy : Phase::Idle;
}

void MenuState::Enter() {
    const bool wasEnabled = Enabled();
    // Going from 0 to 1 switches the view off; going from 1 to 2 tells it nothing.
    ++m_busy;
    if (wasEnabled && m_showEnabled)
        m_showEnabled(false);
}

void MenuState::Leave(bool launch) {
    if (launch)
        m_launching = false;
    --m_busy;
    // A menu that ends stays off to the last.
    if (Enabled() && m_showEnabled)
        m_showEnabled(true);
}
