#include "controls/WindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {
QPointer<QWidget>& RegisteredMainWindow() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

QPoint CentredIn(const QRect& area, const QSize& size) {
    return QPoint(area.left() + area.width() / 2 - size.width() / 2,
                  area.top() + area.height() / 2 - size.height() / 2);
}

void SetMainWindow(QWidget* mainWindow) {
    RegisteredMainWindow() = mainWindow;
}

QWidget* MainWindow() {
    return RegisteredMainWindow();
}

void PlaceOverMainWindow(QWidget* window) {
    QRect over;
    if (const QWidget* main = MainWindow())
        over = main->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        over = screen->availableGeometry();
    window->move(CentredIn(over, window->size()));
}
