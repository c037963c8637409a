#include "shadow/Alpha.h"

#include "platform/DesktopWindows.h"
#include "platform/Memory.h"
#include "shadow/AlphaLayer.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <utility>
#include <vector>

namespace {

/// The mask as raw 8-bit values: an indexed picture gives its palette indices and a grey one its
/// levels, unchanged; any other kind becomes grey levels.
QImage MaskValues(const QImage& mask) {
    if (mask.format() == QImage::Format_Indexed8 || mask.format() == QImage::Format_Grayscale8)
        return mask;
    return mask.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace

TAlphaSplash::TAlphaSplash(QWidget* form, const QImage& image, const QImage& mask, bool invert)
    : QObject(form)
    , m_form(form)
    , m_invertMask(invert) {
    // Implicitly shared copies: the caller may let its pictures go, and nobody changes these.
    m_image = image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    m_mask = MaskValues(mask);
    m_size = image.size();
    PrepareForm();
    UpdateLayer();
}

TAlphaSplash::TAlphaSplash(QWidget* form, TComposedLayer layer)
    : QObject(form)
    , m_form(form)
    , m_invertMask(layer.invertMask) {
    m_size = QSize(layer.width, layer.height);
    PrepareForm();
    ShowLayer(std::move(layer));
}

void TAlphaSplash::PrepareForm() {
    m_form->setWindowFlags(m_form->windowFlags() | Qt::FramelessWindowHint);
    m_form->resize(m_size);
    // A window with alpha: the toolkit picks a visual with an alpha channel when it makes the native
    // window, which it does now.
    m_form->setAttribute(Qt::WA_TranslucentBackground);
    m_form->setAttribute(Qt::WA_NoSystemBackground);
    m_form->winId();
    m_form->installEventFilter(this);
}

void TAlphaSplash::UpdateLayer() {
    TComposedLayer layer;
    if (!m_image.isNull() && m_image.size() == m_size && m_mask.width() >= m_size.width() &&
        m_mask.height() >= m_size.height()) {
        layer = ComposeLayer({m_image.constBits(), m_image.bytesPerLine(), m_mask.constBits(),
                              m_mask.bytesPerLine(), m_size.width(), m_size.height(), m_invertMask});
    }
    // The composed picture is all the window needs from now on, as a layered window keeps its contents.
    m_image = QImage();
    m_mask = QImage();
    ShowLayer(std::move(layer));
}

void TAlphaSplash::ShowLayer(TComposedLayer layer) {
    const bool hasPicture = !layer.isNull();
    const uint32_t* stored = layer.pixels.empty() ? layer.storedPixels : nullptr;
    const qsizetype stride = qsizetype(layer.width) * qsizetype(sizeof(uint32_t));
    if (stored) {
        // Stored with the program: drawn from where they lie, never written.
        m_layer = QImage(reinterpret_cast<const uchar*>(stored), layer.width, layer.height, stride,
                         QImage::Format_ARGB32_Premultiplied);
    } else if (hasPicture) {
        // The window draws straight from the composed pixels, which the image holds until it goes.
        auto* pixels = new std::vector<uint32_t>(std::move(layer.pixels));
        m_layer = QImage(
            reinterpret_cast<const uchar*>(pixels->data()), layer.width, layer.height, stride,
            QImage::Format_ARGB32_Premultiplied,
            [](void* owner) { delete static_cast<std::vector<uint32_t>*>(owner); }, pixels);
    }
    if (hasPicture) {
        m_inputShape = std::move(layer.inputShape);
        m_serverCopy = std::move(layer.serverCopy);
    }
    QRegion clickable;
    clickable.setRects(m_inputShape.constData(), int(m_inputShape.size()));
    DesktopWindows::SetInputShape(m_form, clickable);
    // Kept by the window system where it can, as a layered window's picture is: the window is drawn from
    // it without the toolkit's painting and without a second copy of its pixels in the toolkit's buffer.
    m_keptByWindowSystem = !m_layer.isNull() && DesktopWindows::KeepPicture(m_form, m_layer, &m_serverCopy);
    if (m_keptByWindowSystem) {
        // The toolkit then never draws the window: a paint of its own, even an empty one, would be put
        // over the picture from the toolkit's buffer.
        m_form->setUpdatesEnabled(false);
        // Nor does the program need the pixels again: the server draws the window from its own copy on
        // every show and expose, with or without a compositing manager, for as long as the window lives.
        m_layer = QImage();
        // Pages read from the program's file go back to it, rather than count in its memory for its run.
        if (stored)
            Memory::LetGoOfFilePages(stored, size_t(stride) * size_t(layer.height));
    } else {
        m_serverCopy = ServerPicture();
        m_form->update();
    }
}

bool TAlphaSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_form || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    if (!m_layer.isNull() && !m_keptByWindowSystem) {
        QPainter painter(m_form);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), m_layer, QRect(m_sourceOrigin, m_size));
    }
    return true;
}
