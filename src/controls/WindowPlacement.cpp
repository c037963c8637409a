#include "controls/WindowPlacement.h"

#include "platform/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QPoint CentredIn(const QRect& area, const QSize& size) {
    return QPoint(area.left() + area.width() / 2 - size.width() / 2,
                  area.top() + area.height() / 2 - size.height() / 2);
}

QRect ScreenRect(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void MoveOnScreen(QWidget* window, QPoint place) {
    QWindow* carrier = window->windowHandle() ? window->windowHandle()->parent() : nullptr;
    if (!carrier) {
        window->move(place);
        return;
    }
    while (carrier->parent())
        carrier = carrier->parent();
    carrier->setPosition(place - (window->mapToGlobal(QPoint(0, 0)) - carrier->position()));
}

namespace {

QRect PlacementArea(const QWidget* owner) {
    if (owner)
        return ScreenRect(owner);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}

} // namespace

void PlaceOver(QWidget* window, const QWidget* owner) {
    // A window's place is its frame's, so the frame is what is centred. Until the window manager has
    // framed the window once, the frame is not known and is taken for none.
    window->move(CentredIn(PlacementArea(owner), window->frameGeometry().size()));
}

void CentreFrameOver(QWidget* window, const QWidget* owner) {
    const QRect frame = WindowFrame::OnScreen(window);
    const QPoint wanted = CentredIn(PlacementArea(owner), frame.size());
    if (frame.topLeft() != wanted && !WindowFrame::MoveTo(window, wanted))
        window->move(wanted);
}
