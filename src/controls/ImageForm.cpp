#include "controls/ImageForm.h"

#include "controls/ImageFormAccessible.h"
#include "platform/FirstFrame.h"
#include "platform/PointerWindow.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>
#include <memory>

namespace {
/// The last-created (topmost) visible control holding the point that `accept` takes, or nullptr.
template <typename Accept>
TControl* TopmostAt(const std::vector<TControl*>& controls, const QPoint& clientPos, const Accept& accept) {
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        TControl* control = *it;
        if (control->Visible() && control->BoundsRect().contains(clientPos) && accept(control))
            return control;
    }
    return nullptr;
}
} // namespace

TImageForm::TImageForm(QWidget* parent)
    : QWidget(parent) {
    ImageFormAccessible::InstallFactory();
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        m_idleConnection =
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TImageForm::CheckHover);
}

TImageForm::~TImageForm() {
    disconnect(m_idleConnection);
    m_destroying = true;
    // Each control takes itself out of the list as it goes.
    while (!m_controls.empty())
        delete m_controls.back();
}

void TImageForm::Register(TControl* control) {
    m_controls.push_back(control);
    LayoutChanged();
}

void TImageForm::Unregister(TControl* control) {
    const auto it = std::find(m_controls.begin(), m_controls.end(), control);
    if (it == m_controls.end())
        return;
    m_controls.erase(it);
    if (m_capture == control) {
        m_capture = nullptr;
        m_captureButtons = Qt::NoButton;
    }
    if (m_current == control)
        m_current = nullptr;
    if (m_destroying)
        return;
    if (control->Visible() && !control->BoundsRect().isEmpty())
        update(control->BoundsRect());
    LayoutChanged();
    UpdateCursor();
}

QString TImageForm::AccessibleName(const TControl*) const {
    return {};
}

void TImageForm::AccessiblePress(TControl* control) {
    if (control->OnClick)
        control->OnClick(control);
}

void TImageForm::AccessibleNamesChanged() {
    // A window not shown yet has nobody to tell: asking whether anyone listens would start the
    // toolkit's screen reader bridge (a session bus connection and its round trips) before the first
    // frame, where the first show starts it anyway, after the window is mapped.
    if (!isVisible() || !QAccessible::isActive())
        return;
    QAccessibleInterface* const form = QAccessible::queryAccessibleInterface(this);
    for (int i = 0, count = form ? form->childCount() : 0; i < count; ++i) {
        QAccessibleEvent event(form->child(i), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

bool TImageForm::Owns(const TControl* control) const {
    return std::find(m_controls.begin(), m_controls.end(), control) != m_controls.end();
}

TControl* TImageForm::ControlAt(const QPoint& clientPos) const {
    return TopmostAt(m_controls, clientPos, [](const TControl*) { return true; });
}

TControl* TImageForm::EnabledControlAt(const QPoint& clientPos) const {
    return TopmostAt(m_controls, clientPos, [](const TControl* control) { return control->Enabled(); });
}

bool TImageForm::PointerOverForm(const QPoint& globalPos) const {
    // The window system says whether the pointer is in this window's visible part: another window lying
    // on top of the form hides the controls beneath it from the pointer, and a modal dialog blocks it.
    // The toolkit's enter and leave events tell it late: a window just shown over the pointer has not yet
    // taken the pointer away in the events when the pointer has already moved onto it, so the system is
    // asked as well.
    if (!isVisible() || !underMouse() || !PointerWindow::IsOver(this).value_or(true))
        return false;
    const QPoint local = mapFromGlobal(globalPos);
    if (!rect().contains(local))
        return false;
    const QRegion outline = mask();
    return outline.isEmpty() || outline.contains(local);
}

void TImageForm::CheckHover() {
    const QPoint pointer = QCursor::pos();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QSize size = this->size();
    const bool visible = isVisible();
    const QRegion mask = this->mask();
    // The pointer comes and goes without moving too: a window shown over it or taken away, a modal
    // dialog blocking the form or letting it go.
    const bool underMouse = this->underMouse();
    if (!m_layoutChanged && pointer == m_lastPointer && origin == m_lastOrigin && size == m_lastSize &&
        visible == m_lastVisible && mask == m_lastMask && underMouse == m_lastUnderMouse)
        return;
    m_layoutChanged = false;
    m_lastPointer = pointer;
    m_lastOrigin = origin;
    m_lastSize = size;
    m_lastVisible = visible;
    m_lastMask = mask;
    m_lastUnderMouse = underMouse;

    TControl* found = PointerOverForm(pointer) ? ControlAt(mapFromGlobal(pointer)) : nullptr;
    if (found == m_current) {
        UpdateCursor();
        return;
    }

    // The new control becomes current before any handler runs, so a handler that processes events
    // (and so runs this check again) finds a consistent state.
    TControl* previous = m_current;
    m_current = found;
    UpdateCursor();
    QPointer<TImageForm> alive(this);
    if (previous && (!m_capture || m_capture == previous))
        previous->MouseLeaveNotice();
    // The leave handler may have deleted the form, or moved the pointer on and run the check again.
    if (!alive || m_current != found)
        return;
    if (found && (!m_capture || m_capture == found))
        found->MouseEnterNotice();
}

void TImageForm::UpdateCursor() {
    // As the window system picks the cursor: from the topmost enabled control under the pointer, so a
    // switched-off button shows the cursor of what lies beneath it rather than promising a click.
    const TControl* over =
        m_current && !m_current->Enabled() ? EnabledControlAt(mapFromGlobal(m_lastPointer)) : m_current;
    const int shape = over ? over->Cursor() : TControl::crDefault;
    if (shape == m_shownCursor)
        return;
    m_shownCursor = shape;
    if (shape == TControl::crHandPoint)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TImageForm::SizeToControls() {
    int width = 0;
    int height = 0;
    bool any = false;
    for (const TControl* control : m_controls) {
        if (!control->Visible())
            continue;
        any = true;
        width = std::max(width, control->Left() + control->Width());
        height = std::max(height, control->Top() + control->Height());
    }
    if (any)
        resize(width, height);
}

bool TImageForm::IsDragPoint(const QPoint& /*globalPos*/) const {
    return false;
}

void TImageForm::ShowFirstFrameAhead() {
    auto frame = std::make_unique<FirstFrame>(this);
    QImage& canvas = frame->Canvas();
    if (canvas.isNull())
        return;
    DrawFrame(canvas);
    if (frame->Show())
        m_firstFrame = std::move(frame);
}

void TImageForm::ForgetFirstFrame() {
    m_firstFrame.reset();
}

void TImageForm::paintEvent(QPaintEvent* event) {
    // What the toolkit draws now reaches the window after this: the window keeps showing the frame until
    // then, and the toolkit repaints what is uncovered later.
    ForgetFirstFrame();
    QPainter painter(this);
    PaintControls(painter, event->rect());
}

void TImageForm::resizeEvent(QResizeEvent* event) {
    ForgetFirstFrame();
    QWidget::resizeEvent(event);
}

void TImageForm::PaintControls(QPainter& painter, const QRect& dirty) const {
    for (const TControl* control : m_controls) {
        if (control->Visible() && control->BoundsRect().intersects(dirty))
            PaintControl(painter, control);
    }
}

void TImageForm::DrawFrame(QImage& canvas) const {
    QPainter painter(&canvas);
    PaintControls(painter, canvas.rect());
}

QImage TImageForm::PaintedBelow(const TControl* control, const QRect& rect) const {
    QImage below(rect.size(), QImage::Format_RGB32);
    below.fill(Qt::black);
    QPainter painter(&below);
    painter.translate(-rect.topLeft());
    for (const TControl* under : m_controls) {
        if (under == control)
            break;
        if (under->Visible() && under->BoundsRect().intersects(rect))
            PaintControl(painter, under);
    }
    return below;
}

void TImageForm::PaintControl(QPainter& painter, const TControl* control) {
    painter.save();
    painter.setClipRect(control->BoundsRect(), Qt::IntersectClip);
    control->Paint(painter);
    painter.restore();
}

void TImageForm::mousePressEvent(QMouseEvent* event) {
    Press(event, false);
}

void TImageForm::mouseDoubleClickEvent(QMouseEvent* event) {
    Press(event, true);
}

void TImageForm::Press(QMouseEvent* event, bool doubleClick) {
    const Qt::MouseButton button = event->button();
    // A capture whose release never reached us (the form was hidden while a button was held) ends
    // when a press finds no other button held.
    if (m_capture && event->buttons() == button) {
        m_capture = nullptr;
        m_captureButtons = Qt::NoButton;
    }
    if (m_drag.Active())
        return;
    const QPoint local = event->position().toPoint();
    if (!m_capture) {
        if (button == Qt::LeftButton && IsDragPoint(event->globalPosition().toPoint())) {
            m_drag.Start(event->globalPosition().toPoint());
            return;
        }
        TControl* target = ControlAt(local);
        // A disabled control takes the press too, so it does not reach the control beneath.
        if (!target || !target->Enabled())
            return;
        m_capture = target;
    }
    m_captureButtons |= button;
    if (button == Qt::LeftButton)
        m_leftReleaseClicks = !doubleClick;
    TControl* target = m_capture;
    if (target->Enabled() && target->OnMouseDown)
        target->OnMouseDown(target, button, event->modifiers(), local.x() - target->Left(),
                            local.y() - target->Top());
}

void TImageForm::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (m_drag.Release(*event))
        return;
    if (!m_capture || !(m_captureButtons & button))
        return;
    TControl* target = m_capture;
    m_captureButtons &= ~Qt::MouseButtons(button);
    if (!m_captureButtons)
        m_capture = nullptr;
    if (!target->Enabled())
        return;
    const QPoint local = event->position().toPoint() - target->BoundsRect().topLeft();
    QPointer<TImageForm> alive(this);
    if (target->OnMouseUp)
        target->OnMouseUp(target, button, event->modifiers(), local.x(), local.y());
    // The handler may have deleted the control or the form, or switched the control off.
    if (!alive || !Owns(target) || !target->Enabled())
        return;
    if (button == Qt::LeftButton && m_leftReleaseClicks &&
        QRect(QPoint(0, 0), target->BoundsRect().size()).contains(local) && target->OnClick)
        target->OnClick(target);
}

void TImageForm::mouseMoveEvent(QMouseEvent* event) {
    m_drag.Move(*event);
}
