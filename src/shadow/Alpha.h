#pragma once

#include "shadow/AlphaLayer.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

/// Turns a borderless window into one with an alpha value per pixel: it shows a colour picture whose
/// transparency comes, pixel by pixel, from an 8-bit mask. Where the picture is fully transparent the
/// desktop shows through and clicks fall through to the windows behind; partly transparent pixels blend
/// with what lies behind. The picture is composed once, premultiplied through AlphaMulTable.
///
/// The component belongs to its window and ends with it. The window shows nothing else from then on:
/// its own painting is replaced by the picture.
class TAlphaSplash final : public QObject {
    Q_OBJECT
public:
    /// Makes `form` borderless, of the image's size and translucent, and shows `image` in it with the
    /// alpha of `mask` (255 − mask value when `invert`). The mask's raw 8-bit values count, not the
    /// colours of its palette; it must be at least as large as the image. `form` must not have its
    /// native window yet: the translucent kind is chosen when that is made, which happens here.
    TAlphaSplash(QWidget* form, const QImage& image, const QImage& mask, bool invert);
    /// Does the same with a picture composed ahead by ComposeLayer from such a colour picture and mask (on
    /// another thread while the program started): the window shows it as it is.
    TAlphaSplash(QWidget* form, TComposedLayer layer);
    Q_DISABLE_COPY_MOVE(TAlphaSplash)

    /// Composes the picture and hands it to the window. Runs once, at the end of the constructor; a
    /// picture that cannot be composed (no memory, a mask too small) leaves the window empty.
    void UpdateLayer();

    QWidget* Form() const { return m_form; }
    bool InvertMask() const { return m_invertMask; }
    QSize Size() const { return m_size; }
    /// The composed picture as the window shows it: premultiplied 0xAARRGGBB, so blue, green, red,
    /// alpha in memory. Null when composing failed, and once the window system keeps the picture.
    const QImage& Layer() const { return m_layer; }
    /// The part of the window that takes clicks: the pixels with an alpha above 0.
    const QList<QRect>& InputShape() const { return m_inputShape; }
    /// Whether the window system keeps the picture and draws the window from it (X11); otherwise the
    /// window paints it.
    bool KeptByWindowSystem() const { return m_keptByWindowSystem; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Frameless, of the picture's size, translucent, with its native window made.
    void PrepareForm();
    /// Hands the composed picture (none when composing failed) and its clickable part to the window.
    void ShowLayer(TComposedLayer layer);

    QWidget* m_form;
    bool m_invertMask;
    /// The component's own copies, 24-bit colour and 8-bit mask values, held until the picture is
    /// composed: from then on the window shows the composed picture and nothing reads them again.
    QImage m_image;
    QImage m_mask;
    QPoint m_sourceOrigin{0, 0};
    QSize m_size;
    QImage m_layer;
    QList<QRect> m_inputShape;
    /// The picture as the display's server already holds it, when it was sent there ahead; kept while
    /// the window may name it.
    ServerPicture m_serverCopy;
    bool m_keptByWindowSystem = false;
};
