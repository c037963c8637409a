#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class TImageForm;
class TPNGPicture;

/// Converts a cell picture for drawing (premultiplied ARGB; opaque when the picture has no alpha).
QImage ToImage(const TPNGPicture& picture);

/// A window-less picture control: it draws its picture inside its rectangle of the owning form and
/// reports clicks and mouse buttons. Controls lie in the order of their creation, the latest on top.
class TControl {
public:
    using Handler = std::function<void(TControl* sender)>;
    using MouseHandler =
        std::function<void(TControl* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;

    enum CursorShape { crDefault = 0, crHandPoint = 1 };

    explicit TControl(TImageForm* form);
    virtual ~TControl();
    Q_DISABLE_COPY_MOVE(TControl)

    TImageForm* Form() const { return m_form; }

    int Left() const { return m_rect.left(); }
    int Top() const { return m_rect.top(); }
    int Width() const { return m_rect.width(); }
    int Height() const { return m_rect.height(); }
    QRect BoundsRect() const { return m_rect; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool on);
    bool Center() const { return m_center; }
    void SetCenter(bool on);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool on);
    int Cursor() const { return m_cursor; }
    void SetCursor(int cursor);

    /// Shows a copy of `picture`, or nothing when it is null. With auto size on the control takes the
    /// picture's size; a cleared picture leaves the size alone.
    void SetPicture(const TPNGPicture* picture);
    bool HasPicture() const { return !m_picture.isNull(); }
    const QImage& Picture() const { return m_picture; }

    Handler OnClick;
    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;

    /// Notices from the form; the plain control ignores them.
    virtual void MouseEnterNotice() {}
    virtual void MouseLeaveNotice() {}

    virtual void Paint(QPainter& painter) const;

protected:
    void Invalidate() const;

private:
    TImageForm* m_form;
    QRect m_rect{0, 0, 105, 105};
    QImage m_picture;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_autoSize = false;
    bool m_center = false;
    bool m_stretch = false;
    int m_cursor = crDefault;
};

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

/// A transparent, word-wrapping, left-aligned text label. A CR starts a new line.
class TLabel : public TControl {
public:
    explicit TLabel(TImageForm* form);

    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& text);
    void SetFont(const QFont& font);
    const QFont& Font() const { return m_font; }
    void SetColor(const QColor& color);

    void Paint(QPainter& painter) const override;

private:
    QString m_caption;
    QFont m_font;
    QColor m_color{Qt::black};
};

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

    /// Grows the form to hold its visible controls (the toolkit's auto size of a form).
    void SizeToControls();

protected:
    /// Presses at these screen points move the window instead of reaching a control.
    virtual bool IsDragPoint(const QPoint& globalPos) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    friend class TControl;
    void Register(TControl* control);
    void Unregister(TControl* control);
    void UpdateCursor();
    bool PointerOverForm(const QPoint& globalPos) const;

    std::vector<TControl*> m_controls;
    TControl* m_current = nullptr;
    TControl* m_capture = nullptr;
    Qt::MouseButton m_captureButton = Qt::NoButton;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QMetaObject::Connection m_idleConnection;
};
