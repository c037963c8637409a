#pragma once

#include "controls/Control.h"
#include "controls/ImageMouse.h"
#include "controls/Label.h"
#include "controls/PictureImage.h"
#include "controls/WindowDrag.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

class FirstFrame;

/// A borderless window made of window-less controls. When the application has processed its pending
/// events it finds the topmost visible control under the pointer (disabled ones too) and sends leave
/// and enter notices, honouring the mouse capture a pressed control holds until the release.
class TImageForm : public QWidget {
    Q_OBJECT
public:
    explicit TImageForm(QWidget* parent = nullptr);
    ~TImageForm() override;

    const std::vector<TControl*>& Controls() const { return m_controls; }
    /// The topmost visible control whose rectangle holds `clientPos`, or nullptr.
    TControl* ControlAt(const QPoint& clientPos) const;
    TControl* CurrentControl() const { return m_current; }
    TControl* CaptureControl() const { return m_capture; }

    /// The idle hit test; runs by itself whenever the event loop is about to wait.
    void CheckHover();

    /// Draws the form as it stands onto `canvas`, from its top left corner, as its first frame shows it.
    void DrawFrame(QImage& canvas) const;

    /// Sizes the form's client area to the right and bottom edges of its visible controls (the
    /// toolkit's auto size of a form). A form without visible controls keeps its size.
    void SizeToControls();

    /// What a screen reader calls the control, in the current language; empty for a picture that only
    /// decorates, which the reader passes over. Names nothing unless the window says otherwise.
    virtual QString AccessibleName(const TControl* control) const;
    /// A screen reader pressed the control: it acts as a click on it would.
    virtual void AccessiblePress(TControl* control);
    /// Tells a listening screen reader that the names of the controls of the shown form have changed.
    void AccessibleNamesChanged();

protected:
    /// Presses at these screen points move the window instead of reaching a control.
    virtual bool IsDragPoint(const QPoint& globalPos) const;

    /// For a form about to show for the first time: draws it as it stands and has the window system show
    /// that frame the moment the window is mapped, ahead of the toolkit's first paint, which draws the
    /// same and takes over (FirstFrame). Called from the first show event.
    void ShowFirstFrameAhead();
    /// What the visible controls below `control` draw in `rect`, as the first frame draws them (the
    /// frame's pixel format, black where none draws), for a text drawn ahead over them (TLabel::DrawAhead).
    QImage PaintedBelow(const TControl* control, const QRect& rect) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    /// The second press of a double click: a press like any other, but its release is no click, as the
    /// form toolkit the menu was made with reports it.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class TControl;
    void Register(TControl* control);
    void Unregister(TControl* control);
    /// A control was moved, resized, shown or hidden: the next idle hit test must look again.
    void LayoutChanged() { m_layoutChanged = true; }
    /// Called also when a control changes its cursor or is switched on or off.
    void UpdateCursor();
    TControl* EnabledControlAt(const QPoint& clientPos) const;
    bool PointerOverForm(const QPoint& globalPos) const;
    bool Owns(const TControl* control) const;
    void Press(QMouseEvent* event, bool doubleClick);
    /// Paints the visible controls that meet `dirty`, bottom first.
    void PaintControls(QPainter& painter, const QRect& dirty) const;
    static void PaintControl(QPainter& painter, const TControl* control);
    void ForgetFirstFrame();

    std::vector<TControl*> m_controls;
    TControl* m_current = nullptr;
    TControl* m_capture = nullptr;
    Qt::MouseButtons m_captureButtons;
    /// Whether the left button's release on the captured control is a click.
    bool m_leftReleaseClicks = false;
    bool m_destroying = false;
    /// What the window system draws of the window until the toolkit first paints it.
    std::unique_ptr<FirstFrame> m_firstFrame;
    WindowDrag m_drag{this};
    /// A window that never set a cursor shows the default one; setting it again would load the cursor
    /// theme from disk before the first paint.
    int m_shownCursor = TControl::crDefault;
    QMetaObject::Connection m_idleConnection;

    // What the last idle hit test saw; when none of it changed the answer cannot have changed.
    bool m_layoutChanged = true;
    QPoint m_lastPointer;
    QPoint m_lastOrigin;
    QSize m_lastSize;
    QRegion m_lastMask;
    bool m_lastVisible = false;
    bool m_lastUnderMouse = false;
};
