#include "menu/Main_U.h"

#include "startup/AppState.h"

void TARFrm::TimerInitTimer() {
    TimerInit.stop();
    // The shadow window takes its place (AlignToMain) and the windows are restacked (RestoreZOrder) here
    // once the shadow window exists.
    SetMenuEnabled(true);
    // With the shadow off, the shadow window is hidden here once it exists.
    AnimateCars();
    // The update notice check (StartUpdateCheck) starts here once it exists.
}
