#pragma once

#include "controls/Control.h"

/// The picture control that also tells its owner when the pointer comes onto it and goes off it,
/// but only while it is enabled.
class TImageMouse : public TControl {
public:
    using TControl::TControl;

    Handler OnMouseEnter;
    Handler OnMouseLeave;

    void MouseEnterNotice() override;
    void MouseLeaveNotice() override;
};
