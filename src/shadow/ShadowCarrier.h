#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

/// Where no window can stand below the menu on its own (the window manager puts every window it does not
/// manage above the ones it manages: GNOME's mutter and metacity), the shadow window carries the menu
/// instead: the desktop manages the shadow window as the program's one window (its caption and icon, its
/// task bar entry, focus, moves, minimising, Alt+F4), and the menu's window lies inside it at its place in
/// the shadow's picture, so that the two cannot part, nor stack the wrong way round.
///
/// A close asked of the carrier closes the menu. Without a compositing manager only what the menu covers
/// shows of the carrier, as the menu then stands in its outline.
class ShadowCarrier final : public QObject {
    Q_OBJECT
public:
    /// Puts `menu`, whose window is not shown yet, inside `carrier` at `place`. `carrier` is a window the
    /// desktop manages, not shown yet, translucent, showing the shadow's picture; `clickable` is the part
    /// of that picture that takes clicks.
    ShadowCarrier(QWidget* carrier, QWidget* menu, QPoint place, const QList<QRect>& clickable);
    Q_DISABLE_COPY_MOVE(ShadowCarrier)

    /// A compositing manager came (`running`) or went.
    void CompositorChanged(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Tells the desktop where the menu lies inside the carrier, lets clicks reach it there, and cuts the
    /// carrier to the menu while nothing composes.
    void FitToMenu();

    QWidget* m_carrier;
    QPointer<QWidget> m_menu;
    QList<QRect> m_clickable;
    bool m_compositor = true;
};
