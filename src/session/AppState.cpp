/*
 * Holds one AppState, built on the first call and shared by callers.
 */
#include "session/AppState.h"

AppState& app() {
    static AppState state;
    return state;
}
