#include "controls/WindowPlacement.h"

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

void PlaceOver(QWidget* window, const QWidget* owner) {
    QRect over;
    if (owner)
        over = ScreenRect(owner);
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    window->move(CentredIn(over, window->size()));
}
