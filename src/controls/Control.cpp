/*
 * Keeps a picture control's rectangle, switches and image, and passes the effects of a change on
 * to the owning form. Changes of look go through Invalidate, while a shown control's new bounds or
 * a change of visibility also reach LayoutChanged. SetPicture and SetAutoSize both end in
 * AdjustToPicture, which resizes through SetBounds. Paint only reads this state.
 */
#include "controls/Control.h"

#include "controls/ImageForm.h"
#include "controls/PNGPicture.h"
#include "controls/RgbRows.h"

#include <QPainter>
#include <algorithm>

TControl::TControl(TImageForm* form)
    : m_form(form) {
    Q_ASSERT(form);
    m_form->Register(this);
}

TControl::~TControl() {
    m_form->Unregister(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const QRect rect(left, top, std::max(width, 0), std::max(height, 0));
    if (rect == m_rect)
        return;
    // Invalidate reads m_rect, so the old place is marked before the assignment and the new one
    // after it; otherwise the picture would stay behind where it was.
    Invalidate();
    m_rect = rect;
    Invalidate();
    if (m_visible)
        m_form->LayoutChanged();
}

void TControl::SetLeft(int left) {
    SetBounds(left, Top(), Width(), Height());
}

void TControl::SetTop(int top) {
    SetBounds(Left(), top, Width(), Height());
}

void TControl::SetWidth(int width) {
    SetBounds(Left(), Top(), width, Height());
}

void TControl::SetHeight(int height) {
    SetBounds(Left(), Top(), Width(), height);
}

void TControl::SetVisible(bool visible) {
    if (visible == m_visible)
        return;
    // Invalidate while shown: before hiding, after showing.
    if (!visible)
        Invalidate();
    m_visible = visible;
    if (visible)
        Invalidate();
    m_form->LayoutChanged();
}

void TControl::SetEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_form->UpdateCursor();
}

void TControl::SetAutoSize(bool on) {
    if (on == m_autoSize)
        return;
    m_autoSize = on;
    // Turned on, this takes the size of a picture already set; turned off, it leaves the bounds
    // alone.
    AdjustToPicture();
}

void TControl::SetCenter(bool on) {
    if (on == m_center)
        return;
    m_center = on;
    Invalidate();
}

void TControl::SetStretch(bool on) {
    if (on == m_stretch)
        return;
    m_stretch = on;
    Invalidate();
}

void TControl::SetCursor(int cursor) {
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    m_form->UpdateCursor();
}

void TControl::SetPicture(const TPNGPicture* picture) {
    m_picture = picture ? ToImage(*picture) : QImage();
    // Needed with auto size too: for a new picture of the same size SetBounds returns early and
    // repaints nothing.
    Invalidate();
    AdjustToPicture();
}

void TControl::AdjustToPicture() {
    if (m_autoSize && !m_picture.isNull())
        SetBounds(Left(), Top(), m_picture.width(), m_picture.height());
}

void TControl::Paint(QPainter& painter) const {
    if (m_picture.isNull())
        return;
    // Stretch wins over centring, which is then never looked at.
    if (m_stretch) {
        painter.drawImage(m_rect, m_picture);
        return;
    }
    QPoint origin = m_rect.topLeft();
    if (m_center) {
        // Integer halves that truncate towards zero, so a picture larger than the rectangle loses
        // the same number of pixels on both sides.
        origin +=
            QPoint((m_rect.width() - m_picture.width()) / 2, (m_rect.height() - m_picture.height()) / 2);
    }
    if (DrawOpaqueRgbRows(painter, origin, m_picture))
        return;
    painter.drawImage(origin, m_picture);
}

void TControl::Invalidate() const {
    // update() only schedules a paint, so repeated calls draw nothing in between.
    if (m_visible && !m_rect.isEmpty())
        m_form->update(m_rect);
}
