/*
 * Passes pointer notices to whichever handler is set, with the control as argument.
 */
#include "controls/ImageMouse.h"

void TImageMouse::MouseEnterNotice() {
    if (Enabled() && OnMouseEnter)
        OnMouseEnter(this);
}

void TImageMouse::MouseLeaveNotice() {
    if (Enabled() && OnMouseLeave)
        OnMouseLeave(this);
}
