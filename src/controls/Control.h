#pragma once

#include <QImage>
#include <QRect>
#include <QtGlobal>
#include <functional>

class QPainter;
class TImageForm;
class TPNGPicture;

/// A window-less picture control: it draws its picture inside its rectangle of the owning form and
/// reports clicks and mouse buttons. Controls lie in the order of their creation, the latest on top.
/// The form owns its controls and deletes them when it goes.
class TControl {
public:
    using Handler = std::function<void(TControl* sender)>;
    using MouseHandler = std::function<void(TControl* sender, Qt::MouseButton button,
                                            Qt::KeyboardModifiers shift, int x, int y)>;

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
    /// Negative sizes count as zero.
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

    /// Shows a copy of `picture`, or nothing when it is null or empty. With auto size on the control
    /// takes the picture's size; a cleared picture leaves the size alone.
    void SetPicture(const TPNGPicture* picture);
    bool HasPicture() const { return !m_picture.isNull(); }
    const QImage& Picture() const { return m_picture; }

    Handler OnClick;
    MouseHandler OnMouseDown;
    MouseHandler OnMouseUp;

    /// Notices from the form; the plain control ignores them.
    virtual void MouseEnterNotice() {}
    virtual void MouseLeaveNotice() {}

    /// Draws the control; the form has clipped the painter to the control's rectangle.
    virtual void Paint(QPainter& painter) const;

protected:
    /// Repaints the control's rectangle when it is shown.
    void Invalidate() const;

private:
    void AdjustToPicture();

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
