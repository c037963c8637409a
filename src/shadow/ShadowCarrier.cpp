#include "shadow/ShadowCarrier.h"

#include "platform/DesktopWindows.h"

#include <QEvent>
#include <QMargins>
#include <QRegion>
#include <QWidget>
#include <QWindow>

ShadowCarrier::ShadowCarrier(QWidget* carrier, QWidget* menu, QPoint place, const QList<QRect>& clickable)
    : QObject(carrier)
    , m_carrier(carrier)
    , m_menu(menu)
    , m_clickable(clickable) {
    // The desktop knows the program by the carrier from now on.
    carrier->setWindowTitle(menu->windowTitle());
    carrier->setWindowIcon(menu->windowIcon());
    menu->winId();
    carrier->winId();
    menu->windowHandle()->setParent(carrier->windowHandle());
    menu->move(place);
    menu->installEventFilter(this);
    carrier->installEventFilter(this);
    FitToMenu();
}

void ShadowCarrier::CompositorChanged(bool running) {
    m_compositor = running;
    FitToMenu();
}

void ShadowCarrier::FitToMenu() {
    if (!m_menu)
        return;
    const QRect menu = m_menu->geometry();
    const QRect carrier = m_carrier->rect();
    // Placed, snapped and tiled by the menu's rectangle, without a frame or shadow of the desktop's own.
    DesktopWindows::DeclareOwnBand(
        m_carrier,
        QMargins(menu.left(), menu.top(), carrier.right() - menu.right(), carrier.bottom() - menu.bottom()));
    // A window's clicks reach its inner windows only where the window itself takes clicks.
    QRegion clickable = QRegion(menu);
    for (const QRect& r : std::as_const(m_clickable))
        clickable += r;
    DesktopWindows::SetInputShape(m_carrier, clickable);
    if (m_compositor) {
        m_carrier->clearMask();
        return;
    }
    // Without a compositing manager the translucent band would show black: only what the menu covers
    // stays, cut as the menu is.
    const QRegion shape = m_menu->mask().isEmpty() ? QRegion(m_menu->rect()) : m_menu->mask();
    m_carrier->setMask(shape.translated(menu.topLeft()));
}

bool ShadowCarrier::eventFilter(QObject* watched, QEvent* event) {
    // The keyboard stays with the carrier, which the desktop focuses: the menu takes no keys of its own.
    if (watched == m_carrier && m_menu) {
        if (event->type() == QEvent::Close) {
            // Alt+F4 or the task bar's close: the menu closes as by its close button, and takes the carrier
            // with it when it goes.
            event->ignore();
            QMetaObject::invokeMethod(m_menu, &QWidget::close, Qt::QueuedConnection);
            return true;
        }
    } else if (watched == m_menu) {
        switch (event->type()) {
        case QEvent::WindowTitleChange:
            m_carrier->setWindowTitle(m_menu->windowTitle());
            break;
        case QEvent::WindowIconChange:
            m_carrier->setWindowIcon(m_menu->windowIcon());
            break;
        case QEvent::Move:
        case QEvent::Resize:
            FitToMenu();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
